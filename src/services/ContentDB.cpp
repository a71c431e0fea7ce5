/*
 * Builds the catalogue, then checks it when NDEBUG is not defined; problems are logged and
 * start-up continues.
 */
#include "services/ContentDB.hpp"

#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "run/DataCheck.hpp"

void ContentDB::start()
{
    content = GameContent::standard();
#ifndef NDEBUG
    for (const std::string& problem : DataCheck::run(content, {ResourceRoot::data_dir()}))
        Log::error("data: " + problem);
#endif
}
