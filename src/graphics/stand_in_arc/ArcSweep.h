#pragma once

#include <cstdint>

// A direction from an ellipse's centre, in the doubled units of
// InscribedEllipse. Components stay below 2^24 in magnitude.
struct ArcRay {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// The directions swept counterclockwise on the screen (the default direction
// of GDI's Arc) from the start ray to the end ray, both included. Rays of the
// same direction sweep the whole turn. The test is exact integer arithmetic on
// offsets below 2^36 in magnitude.
class ArcSweep {
public:
    ArcSweep(ArcRay start, ArcRay end);

    bool Full() const { return WholeTurn; }
    bool Contains(std::int64_t x2, std::int64_t y2) const;

private:
    ArcRay Start;
    ArcRay End;
    bool WholeTurn;
};
