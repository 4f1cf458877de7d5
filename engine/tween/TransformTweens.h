#pragma once
// Tween shortcuts for transforms. Each dies with its transform and replaces a tween already
// running on the same transform and property: world and local position are one property,
// as are rotation and local rotation, and a single axis belongs to its vector's property.

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOMove(Transform* t, Vector3 to, float duration);
// World y only; x and z stay free.
Tween DOMoveY(Transform* t, float y, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);

Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScale(Transform* t, float uniform, float duration);
Tween DOScaleY(Transform* t, float y, float duration);

// To the rotation the Euler angles (degrees) describe, the shortest way round.
Tween DORotate(Transform* t, Vector3 euler, float duration);
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration);

}  // namespace engine
