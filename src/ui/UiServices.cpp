#include "ui/UiServices.hpp"

#include "content/Translations.hpp"

std::string UiServices::tr(const std::string& key) const
{
    return texts ? texts->tr(key) : key;
}
