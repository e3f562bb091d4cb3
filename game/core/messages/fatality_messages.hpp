/*
 * Plain records for the finishing move, from request to failure or run and end, with the timeline,
 * camera target and character records posted around it. Their pointers are borrowed, so a receiver
 * must not delete what they point to.
 */
#pragma once

#include "game/core/forward.hpp"

namespace fl::GameMessages {

enum class FatalityFailReason : int {
  NoFatalityOnWeapon = 0,
  UserMiss = 1,
};

struct RequestFatality {};

struct FatalityFail {
  FatalityFailReason fatalityFailReason = FatalityFailReason::NoFatalityOnWeapon;
};

struct FatalityRun {
  float moneyFactor = 1.0f;
  // Starts as 0, which is Slider; the enumeration is only declared here, so its enumerators cannot
  // be named.
  FatalityTypes fatalityType{};
  bool isFatalityFirst = false;
};

struct FatalityEnd {};

struct TimelineBindRequest {
  SignalMessage* bindMessage = nullptr;
  TimelineDirector* director = nullptr;
  TimelineTrack* trackAsset = nullptr;
};

struct TimelineSignalMessage {
  SignalMessage* signalMessage = nullptr;
};

// Binds the follow and look-at targets of a virtual camera.
struct CameraTargetBindRequest {
  SignalMessage* bindMessage = nullptr;
  VirtualCamera* virtualCamera = nullptr;
};

struct AddFightCamTargetRequest {
  Transform* target = nullptr;
  float radius = 0.0f;
};

struct RemoveFightCamTargetRequest {
  Transform* target = nullptr;
};

struct CharacterSpawned {
  PlayerController* Character = nullptr;
};

}  // namespace fl::GameMessages
