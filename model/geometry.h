#pragma once

// The abacus scene's fixed pixel geometry. The drawing places frame, rods and
// beads with these numbers and the press test finds rods and beads with the
// same ones, so the two cannot drift apart. Rectangles exclude their right and
// bottom edges; bead places are the top edge of the bead picture.
namespace Geometry {

// The drawing surface and the frame centred on it.
constexpr int SurfaceWidth = 1008;
constexpr int SurfaceHeight = 679;
constexpr int FrameWidth = 890;
constexpr int FrameTop = 55;
constexpr int FrameBottom = 635;
constexpr int FieldInset = 20; // the white field lies this far inside the frame
constexpr int FieldTop = FrameTop + FieldInset;
constexpr int FieldBottom = FrameBottom - FieldInset;
constexpr int CornerEllipse = 20;

// The image moves down on a tall window.
constexpr int TallWindowHeight = 850;
constexpr int ImageOffsetBase = 800;

// Rods: rod n (1 to 10) stands at x = frame left + RodLineOffset + RodPitch * n.
constexpr int RodPitch = 80;
constexpr int RodLineOffset = 3;
constexpr int RodLineWidth = 4;

// The digit row above the frame.
constexpr int DigitRowTop = 8;
constexpr int DigitPixelSize = 35;

namespace European {
constexpr int BeamTop = 255;
constexpr int BeamBottom = 265;
constexpr int BeadLeft = 29; // bead picture's left edge, left of the rod line
constexpr int BeadHeight = 55;
constexpr int Pitch = 57;
constexpr int UpperSlotTop = 81;  // slots 81, 138, 195
constexpr int LowerSlotTop = 271; // slots 271, 328, ..., 556
constexpr int UpperBeads = 2;
constexpr int LowerBeads = 5;
// A press counts for the slot whose band starts a few pixels off its top.
constexpr int UpperBandTop = UpperSlotTop - 1;
constexpr int LowerBandTop = LowerSlotTop + 4;
} // namespace European

namespace Soroban {
constexpr int BeamTop = 225;
constexpr int BeamBottom = 245;
constexpr int BeadLeft = 33;
constexpr int BeadHeight = 65;
constexpr int Pitch = 68;
constexpr int UpperSlotTop = 83;  // raised 83, lowered onto the beam 151
constexpr int LowerSlotTop = 260; // slots 260, 328, ..., 532
constexpr int LowerBeads = 4;
// Bands of the upper bead: raised, then lowered onto the beam.
constexpr int RaisedBandTop = 80;
constexpr int LoweredBandTop = 150;
constexpr int LoweredBandBottom = 220; // excluded
constexpr int LowerBandTop = LowerSlotTop - 3;
} // namespace Soroban

namespace Stschoty {
constexpr int BeadLeft = 24;
constexpr int BeadHeight = 45;
constexpr int Beads = 10;
constexpr int QuarterWire = 7;
constexpr int QuarterBeads = 4;
constexpr int Pitch = 46;
constexpr int LowestPlace = 568; // low place of bead j: 614 - 46 j
constexpr int Lift = 77;         // a counted bead sits this far above its low place
constexpr int TopLowPlace = LowestPlace - (Beads - 1) * Pitch; // 154
constexpr int TopUpPlace = TopLowPlace - Lift;                 // 77
// A press belongs to the bead whose picture starts six pixels above it.
constexpr int BandShift = 6;
} // namespace Stschoty

// Marks over a rod, each within the rod's strip, RodPitch wide around its
// rod line: the keyboard's current rod is ringed from above its label to
// below the frame, and a rod found wrong is underlined below the frame; a
// rod of a step not there yet is outlined in the same place.
namespace Marks {
constexpr int CursorInset = 2; // from the edges of the rod's strip
constexpr int CursorTop = 1;
constexpr int CursorBottom = FrameBottom + 10;
constexpr int CursorLine = 4;
constexpr int WrongTop = FrameBottom + 11;
constexpr int WrongBottom = WrongTop + 14;
constexpr int WrongHalfWidth = 30;
constexpr int NotYetLine = 4;
// A rod of the step a pupil works on: two lines below the wrong mark's
// place and clear of it, a shape of its own beside the ring and the bar,
// wider than the bar so that it weighs as much from the back of a room.
constexpr int StepTop = WrongBottom + 3;
constexpr int StepLine = 6;
constexpr int StepGap = 3;
constexpr int StepBottom = StepTop + 2 * StepLine + StepGap;
constexpr int StepHalfWidth = 36;
} // namespace Marks

// Full screen begins with a banner that says how to leave it: centred at
// the top of the image, over the digit row and clear of the frame, its
// type as large as the digits' nearly, to be read from the back of a room.
namespace WallHint {
constexpr int Top = 2;
constexpr int Bottom = FrameTop - 3;
constexpr int HalfWidth = 270;
constexpr int TextPixelSize = 30;
constexpr int TextTop = Top + 7;
} // namespace WallHint

// Taken in 64 bits, so that no width can overflow it; the result always fits.
constexpr int FrameLeft(int surfaceWidth)
{
    return static_cast<int>((static_cast<long long>(surfaceWidth) - FrameWidth) / 2);
}
constexpr int RodX(int frameLeft, int rod)
{
    return frameLeft + RodLineOffset + RodPitch * rod;
}

} // namespace Geometry
