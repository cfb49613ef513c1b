// Small value types of the controls: alignment, anchors, mouse buttons and shift states, help
// kinds, text alignment, control style flags and the mouse event signatures.
#pragma once

#include <cstdint>

#include "platform/core/Events.h"
#include "platform/core/Set.h"

#pragma GCC visibility push(default)

// How a parent places a child: stacked along an edge, filling what the edges leave, or not at all.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Edges of the parent whose distance a child keeps when the parent is resized.
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum THelpType : std::uint8_t { htKeyword, htContext };

// Horizontal placement of a caption; check boxes use the first two (which side the text is on).
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A cursor shape number; the host maps it to a pointer.
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHandPoint = -21;

// What a control class does by itself: capture the mouse while the left button is held, turn a
// press and release into OnClick, paint every pixel of its area, accept child controls.
enum TControlStyleFlag : std::uint8_t { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque };
using TControlStyle = TSet<TControlStyleFlag>;

class TObject;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;

#pragma GCC visibility pop
