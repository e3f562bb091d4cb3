/*
 * Finds where a ray first enters a shape grown by a radius. CastRay adds the growth to the radius
 * of a sphere or capsule, while a box goes through a slab test and, near its edges and corners,
 * through capsules laid along its edges. Capsules in turn are built from two sphere tests and a
 * side test. Every solver relies on a unit direction, since it treats the ray parameter as a
 * distance, and the maximum distance is applied only once a hit is known.
 */
#include "engine/physics/shapes/ray_cast.hpp"

#include <cmath>
#include <limits>

#include "engine/physics/shapes/closest_point.hpp"

namespace fl::physics {

namespace {

constexpr float kParallel = 1e-8f;

// Entry into a sphere from an origin outside it.
std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& direction,
                                  const glm::vec3& center, float radius) {
  // Solves t * t + 2 * b * t + c = 0, whose leading factor is 1 only for a unit direction. From
  // (-5, 0, 0) along +X towards radius 2 at the origin, b is -5, c is 21 and the discriminant 4,
  // so t is 3.
  const glm::vec3 m = origin - center;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c < 0.f) return std::nullopt;
  // The origin is on or outside the sphere here, so a positive b means the ray is heading away
  // from it.
  if (b > 0.f) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0.f) return std::nullopt;
  const float t = std::max(0.f, -b - std::sqrt(discriminant));
  // A sphere of radius zero is a point with no surface to take a normal from, so the normal faces
  // back along the ray.
  const glm::vec3 normal = radius > 0.f ? (origin + direction * t - center) / radius : -direction;
  return ShapeHit{t, normal};
}

// Entry into a capsule from an origin outside it: the first of its two end spheres and its side.
std::optional<ShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a,
                                   const glm::vec3& b, float radius) {
  const glm::vec3 nearest = ClosestPointOnSegment(a, b, origin);
  // This has to come before the sphere tests. An origin deep in the side lies outside both end
  // spheres, and a ray from there could report an entry into one of them.
  if (glm::dot(origin - nearest, origin - nearest) < radius * radius) return std::nullopt;

  std::optional<ShapeHit> best = RaySphere(origin, direction, a, radius);
  const auto keep = [&best](const std::optional<ShapeHit>& hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  };
  keep(RaySphere(origin, direction, b, radius));

  const glm::vec3 ba = b - a;
  const glm::vec3 oa = origin - a;
  const float baba = glm::dot(ba, ba);
  const float bard = glm::dot(ba, direction);
  const float baoa = glm::dot(ba, oa);
  const float qa = baba - bard * bard;
  // qa is baba times the squared sine of the angle between ray and axis, so the limit does not
  // depend on the capsule's length. A ray along the axis can only enter through an end sphere, and
  // a zero-length segment also fails this test and is left to the spheres.
  if (qa > kParallel * baba) {
    const float qb = baba * glm::dot(direction, oa) - baoa * bard;
    const float qc = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
    const float h = qb * qb - qa * qc;
    if (h >= 0.f) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // Position along the axis, scaled by baba: 0 is at a and baba at b. Side hits beyond those
      // limits lie on the endless cylinder, not the capsule, and the end spheres cover that part.
      const float y = baoa + t * bard;
      if (t >= 0.f && y > 0.f && y < baba) {
        const glm::vec3 point = origin + direction * t;
        const glm::vec3 axisPoint = a + ba * (y / baba);
        keep(ShapeHit{t, (point - axisPoint) / radius});
      }
    }
  }
  return best;
}

struct SlabEntry {
  float enter = -std::numeric_limits<float>::infinity();
  int axis = -1;  // the face crossed on entry; -1 when the origin is inside every slab
  float exit = std::numeric_limits<float>::infinity();
};

// The ray against an axis-aligned box around the origin, in the box's space.
std::optional<SlabEntry> RaySlabs(const glm::vec3& origin, const glm::vec3& direction,
                                  const glm::vec3& half) {
  SlabEntry entry;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab never crosses its faces: it is either between them all the way or
    // misses. Skipping it also avoids dividing by almost zero.
    if (std::abs(direction[i]) < kParallel) {
      if (std::abs(origin[i]) > half[i]) return std::nullopt;
      continue;
    }
    float near = (-half[i] - origin[i]) / direction[i];
    float far = (half[i] - origin[i]) / direction[i];
    if (near > far) std::swap(near, far);
    if (near > entry.enter) {
      entry.enter = near;
      entry.axis = i;
    }
    entry.exit = std::min(entry.exit, far);
    // The ray is in the box only while it is in all slabs at once. Spans of 1 to 3 and 2 to 5
    // share 2 to 3, so entry is at 2 through the second axis; 1 to 3 and 4 to 6 share nothing.
    if (entry.enter > entry.exit) return std::nullopt;
  }
  if (entry.exit < 0.f) return std::nullopt;
  return entry;
}

glm::vec3 FaceNormal(int axis, const glm::vec3& direction) {
  glm::vec3 normal(0.f);
  normal[axis] = direction[axis] > 0.f ? -1.f : 1.f;
  return normal;
}

std::optional<ShapeHit> RayBox(const BoxShape& box, const glm::vec3& worldOrigin,
                               const glm::vec3& worldDirection, float inflate) {
  const glm::vec3 origin = box.ToLocal(worldOrigin);
  // Only rotated, not moved, so it stays unit length and distances found in the box's space hold
  // in world space.
  const glm::vec3 direction = glm::transpose(box.axes) * worldDirection;
  const auto entry = RaySlabs(origin, direction, box.halfExtents + glm::vec3(inflate));
  if (!entry) return std::nullopt;
  if (inflate <= 0.f) {
    if (entry->enter < 0.f) return std::nullopt;  // starts inside
    return ShapeHit{entry->enter, box.axes * FaceNormal(entry->axis, direction)};
  }

  // The grown box has rounded edges and corners: past a face the entry stands, past an edge or a corner the
  // ray has to meet the capsules around the box's edges there.
  const float t = std::max(0.f, entry->enter);
  // The origin may already be within the sharp-cornered grown box yet outside the rounded one, so
  // the region is then judged from the origin itself instead of from a point behind it.
  const glm::vec3 point = origin + direction * t;
  int outside = 0;
  glm::vec3 corner(0.f);
  for (int i = 0; i < 3; ++i) {
    corner[i] = point[i] < 0.f ? -box.halfExtents[i] : box.halfExtents[i];
    if (std::abs(point[i]) > box.halfExtents[i]) ++outside;
  }
  if (outside <= 1) {
    if (entry->axis < 0 || entry->enter < 0.f) return std::nullopt;  // starts inside
    return ShapeHit{entry->enter, box.axes * FaceNormal(entry->axis, direction)};
  }
  std::optional<ShapeHit> best;
  for (int along = 0; along < 3; ++along) {
    // An edge region has one coordinate within the box: only the edge along it is near.
    if (outside == 2 && std::abs(point[along]) > box.halfExtents[along]) continue;
    // The corner takes its signs from the entry point, and flipping one coordinate gives the other
    // end of an edge. With half extents of 1, inflate 0.5 and entry at (1.5, 1.2, 0), only the
    // edge from (1, 1, 1) to (1, 1, -1) is tried. If no capsule is met, the ray slipped through
    // the gap left by the rounding and misses.
    glm::vec3 other = corner;
    other[along] = -corner[along];
    const auto hit = RayCapsule(origin, direction, corner, other, inflate);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  if (best) best->normal = box.axes * best->normal;
  return best;
}

}  // namespace

std::optional<ShapeHit> CastRay(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, float inflate) {
  std::optional<ShapeHit> hit;
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    const float radius = sphere->radius + inflate;
    if (glm::dot(origin - sphere->center, origin - sphere->center) < radius * radius) return std::nullopt;
    hit = RaySphere(origin, direction, sphere->center, radius);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    hit = RayCapsule(origin, direction, capsule->a, capsule->b, capsule->radius + inflate);
  } else {
    hit = RayBox(std::get<BoxShape>(shape), origin, direction, inflate);
  }
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

}  // namespace fl::physics
