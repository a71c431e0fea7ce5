/*
 * Builds card and relic texts by looking up a key made from the id and filling its placeholders
 * with numbers. For a card, text calls args, which evaluates the card's "text_args" expressions;
 * relic_text takes its numbers straight from the relic's "run" map. Both format numbers for the
 * language of the given translations.
 */
#include "services/CardTexts.hpp"

#include "content/CardExpr.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"

#include <cmath>
#include <fmt/format.h>

std::string CardTexts::name(const Translations& texts, const std::string& id)
{
    return texts.tr("upgrade." + id + ".name");
}

TextArgs::Args CardTexts::args(const GameContent& content, const std::string& id, const std::string& language)
{
    const Json& card = GameContent::record(content.upgrades, id);
    Json vars = CardExpr::card_vars(card);

    TextArgs::Args out;
    for (const auto& [arg, expr] : JsonRead::opt_object(card, "text_args").items())
    {
        // A value that is not a string becomes a failed result and takes the same log-and-skip
        // path as a bad expression: an argument written as a bare 3 is refused, not shown as 3.
        CardExpr::Result r = expr.is_string() ? CardExpr::eval(expr.get<std::string>(), vars)
                                              : CardExpr::Result{std::nullopt, "not a text"};
        if (!r.value)
        {
            Log::error(fmt::format("card {}: bad text arg {} ({})", id, arg, r.error));
            continue;
        }
        out[arg] = TextArgs::num(*r.value, language);
    }
    return out;
}

std::string CardTexts::text(const Translations& texts, const GameContent& content, const std::string& id)
{
    return TextArgs::fill_text(texts.tr("upgrade." + id + ".desc"), args(content, id, texts.language()));
}

std::string CardTexts::relic_name(const Translations& texts, const std::string& id)
{
    return texts.tr("relic." + id + ".name");
}

std::string CardTexts::relic_text(const Translations& texts, const GameContent& content,
                                  const std::string& id)
{
    TextArgs::Args args;
    // Values that are not numbers are passed over without a log line, so a true or a text gives no
    // argument.
    for (const auto& [key, value] :
         JsonRead::opt_object(GameContent::record(content.relics, id), "run").items())
        if (value.is_number())
            args[key] = TextArgs::num(value.get<double>(), texts.language());
    return TextArgs::fill_text(texts.tr("relic." + id + ".desc"), args);
}
