#pragma once

// Every record that travels on the level's message bus.
#include "game/core/messages/economy_messages.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/core/messages/merge_messages.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/core/messages/rv_placements.hpp"
