#pragma once

#include "content/GameContent.hpp"

// The global content service: builds the standard catalogue once at start-up. Development builds
// also run the data check and log each problem, so a broken data edit shows up on the next start.
class ContentDB
{
public:
    void start();

    GameContent content;
};
