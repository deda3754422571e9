// The invisible resize border of the frameless window: which edge or
// corner a pointer position inside the window grabs.
#pragma once

#include <optional>

namespace talvora::platform {

enum class WindowEdge { NorthWest, North, NorthEast, West, East, SouthWest, South, SouthEast };

struct EdgeZone {
  int border = 5;   // pixels along every side that resize
  int corner = 14;  // how far a corner reaches along its two sides
};

// The edge under (x, y) in a window of `width` × `height` logical pixels,
// or nothing in the middle. A maximized or fixed-size window has no border.
std::optional<WindowEdge> window_edge_at(double x, double y, int width, int height, bool resizable, EdgeZone zone = {});

}  // namespace talvora::platform
