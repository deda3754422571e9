#include "platform/window_edges.h"

namespace talvora::platform {

std::optional<WindowEdge> window_edge_at(double x, double y, int width, int height, bool resizable, EdgeZone zone) {
  if (!resizable || width <= 0 || height <= 0) return std::nullopt;
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const bool left = x < zone.border, right = x >= width - zone.border;
  const bool top = y < zone.border, bottom = y >= height - zone.border;
  if (!left && !right && !top && !bottom) return std::nullopt;

  // Near a corner on either of its sides, the corner wins: it is hard to hit
  // a five-pixel square with a mouse.
  const bool near_left = x < zone.corner, near_right = x >= width - zone.corner;
  const bool near_top = y < zone.corner, near_bottom = y >= height - zone.corner;
  if ((top && near_left) || (left && near_top)) return WindowEdge::NorthWest;
  if ((top && near_right) || (right && near_top)) return WindowEdge::NorthEast;
  if ((bottom && near_left) || (left && near_bottom)) return WindowEdge::SouthWest;
  if ((bottom && near_right) || (right && near_bottom)) return WindowEdge::SouthEast;
  if (top) return WindowEdge::North;
  if (bottom) return WindowEdge::South;
  return left ? WindowEdge::West : WindowEdge::East;
}

}  // namespace talvora::platform
