#pragma once

// Types that message records refer to but do not own. Each is defined by the subsystem it belongs to; the
// records only carry pointers to them (or, for the enumerations, values of a fixed underlying type).

namespace fl {

// Engine: scene, timelines, cameras, advertising.
class Object;
class Transform;
class TimelineDirector;
class TimelineTrack;
class VirtualCamera;
struct AdPlacementInfo;
struct AdErrorInfo;

// Game.
class InventoryItemArchetype;
class ItemCraft;
class ItemObject;
class LevelData;
class LevelProcessingData;
class LevelStageBase;
class PlayerController;
class SignalMessage;
class UpgradableValue;

enum class DamageType : int;
enum class FatalityTypes : int;

}  // namespace fl
