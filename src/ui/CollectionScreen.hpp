#pragma once

#include "services/TextArgs.hpp"
#include "ui/MenuScreen.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AssetCache;
class GameContent;
class Picture;
class SaveSystem;

// What the profile has met so far: the cards found, the guests seen, the bars visited, the looks
// to wear and the achievements, each against the whole catalogue so a player sees what is left.
// Wearing a look saves the profile at once; the next level shows it.
class CollectionScreen : public MenuScreen
{
public:
    struct Parts
    {
        const GameContent& content;
        SaveSystem& saves;
        // Guest frames and room pictures; without it the strips have no pictures.
        AssetCache* assets = nullptr;
        // Names of the mods loaded, for the credits line.
        std::vector<std::string> mods;
    };

    // Picture boxes of the strips, in logical pixels.
    static constexpr double WIDE_W = 64.0;
    static constexpr double WIDE_H = 36.0;
    static constexpr double TALL_W = 40.0;
    static constexpr double TALL_H = 54.0;

    CollectionScreen(UiServices services, Parts parts);
    void build() override;

    // Every bar with the city it belongs to ("" for none), the route's cities in route order.
    static std::vector<std::pair<std::string, std::string>> bars_by_city(const GameContent& content);
    // The first frame of a guest's "sit" animation cut to its visible pixels; null without one.
    static std::shared_ptr<Picture> sitting(AssetCache& assets, const std::string& frame_set);

private:
    void cards(VBox& body);
    void guests(VBox& body);
    void bars(VBox& body);
    void cosmetics(VBox& body);
    void achievements(VBox& body);
    std::unique_ptr<Control> picture(std::shared_ptr<Picture> picture, bool known) const;
    std::string fill(const std::string& key, const TextArgs::Args& args) const;
    const Translations& texts() const;

    Parts _p;
};
