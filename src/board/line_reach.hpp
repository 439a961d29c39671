#pragma once

namespace sprinkles::line_scan {

// How far the same-coloured pieces reach from a cell: back (left, up) and ahead (right, down).
struct Reach {
    int rowBack = 0, rowAhead = 0, columnBack = 0, columnAhead = 0;
};

} // namespace sprinkles::line_scan
