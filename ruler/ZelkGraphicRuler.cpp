/*
 * Tells the class builder which properties the ruler and its owned objects publish, each by name
 * with its getter, usually a setter and sometimes a default. One function holds all the tables,
 * from the tick styles up to the ruler itself. Every ruler constructed runs it through a
 * registration guard, so the tables are built with the first one and then stay.
 */
#include "ruler/ZelkGraphicRuler.h"

#include <array>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Colors.h"
#include "ruler/RulerDefaults_p.h"

namespace {

constexpr std::array<TEnumName<TRulerKind>, 4> kKindNames{{
    {rkLeft, "rkLeft"}, {rkTop, "rkTop"}, {rkRight, "rkRight"}, {rkBottom, "rkBottom"}}};

// An entry added here needs the array size raised with it: too small a size does not compile, too
// large a one leaves an empty entry at the end.
constexpr std::array<TEnumName<TRulerMeasure>, 7> kMeasureNames{{
    {rmCustom, "rmCustom"}, {rmMm, "rmMm"}, {rmCm, "rmCm"}, {rmDm, "rmDm"}, {rmM, "rmM"},
    {rmInch, "rmInch"}, {rmPixel, "rmPixel"}}};

void DeclareTables() {
    TClassBuilder<TLineStep, TPersistent>("TLineStep")
        .Integer("Offset", &TLineStep::Offset, &TLineStep::SetOffset)
        .Integer("Length", &TLineStep::Length, &TLineStep::SetLength)
        .Color("Color", &TLineStep::Color, &TLineStep::SetColor);

    // The three styles have a getter and no setter, so they are reached through the object the
    // steps already own.
    TClassBuilder<TRulerSteps, TPersistent>("TRulerSteps")
        .Object("SmallStep", &TRulerSteps::SmallStep)
        .Object("MiddleStep", &TRulerSteps::MiddleStep)
        .Object("LargeStep", &TRulerSteps::LargeStep);

    TClassBuilder<TRulerTrack, TPersistent>("TRulerTrack")
        .Object("Pen", &TRulerTrack::Pen)
        .Boolean("Visible", &TRulerTrack::Visible, &TRulerTrack::SetVisible, kDefaultTrackVisible)
        .Integer("Position", &TRulerTrack::Position, &TRulerTrack::SetPosition, kDefaultTrackPosition)
        .Integer("Min", &TRulerTrack::Min, &TRulerTrack::SetMin, kDefaultTrackMin)
        .Integer("Max", &TRulerTrack::Max, &TRulerTrack::SetMax, kDefaultTrackMax)
        .Integer("BorderOffset", &TRulerTrack::BorderOffset, &TRulerTrack::SetBorderOffset, kDefaultTrackBorderOffset)
        .Integer("TrackLen", &TRulerTrack::TrackLen, &TRulerTrack::SetTrackLen, kDefaultTrackLen);

    TClassBuilder<TRulerRange, TPersistent>("TRulerRange")
        .Object("Pen", &TRulerRange::Pen)
        .Boolean("Enabled", &TRulerRange::Enabled, &TRulerRange::SetEnabled, kDefaultRangeEnabled)
        .Integer("PosStart", &TRulerRange::PosStart, &TRulerRange::SetPosStart, kDefaultRangePosStart)
        .Integer("PosEnd", &TRulerRange::PosEnd, &TRulerRange::SetPosEnd, kDefaultRangePosEnd)
        .Boolean("ToTrack", &TRulerRange::ToTrack, &TRulerRange::SetToTrack, kDefaultRangeToTrack)
        .Event("OnChange", &TRulerRange::OnChange, &TRulerRange::SetOnChange);

    // Has no properties of its own here; it is the parent that the next table names.
    TClassBuilder<TZelkCustomGraphicRuler, TCustomControl>("TZelkCustomGraphicRuler");

    using R = TZelkGraphicRuler;
    // Measure comes after MeasureFactor. Written in this order, a factor of 5 followed by rmInch
    // ends as the inch's factor, while 5 followed by rmCustom stays 5. Mirrored and StepSeries are
    // left out because forms do not store them.
    TClassBuilder<R, TZelkCustomGraphicRuler>("TZelkGraphicRuler")
        .Double("StartPos", &R::StartPos, &R::SetStartPos)
        .Double("ScaleFactor", &R::ScaleFactor, &R::SetScaleFactor)
        .Integer("MinPixelsPerBigStep", &R::MinPixelsPerBigStep, &R::SetMinPixelsPerBigStep)
        .Integer("IdentStart", &R::IdentStart, &R::SetIdentStart)
        .Integer("IdentEnd", &R::IdentEnd, &R::SetIdentEnd)
        .Boolean("Opposite", &R::Opposite, &R::SetOpposite, kDefaultOpposite)
        .String("MeasureText", &R::MeasureText, &R::SetMeasureText)
        .Double("MeasureFactor", &R::MeasureFactor, &R::SetMeasureFactor)
        .Boolean("MeasureVisible", &R::MeasureVisible, &R::SetMeasureVisible, kDefaultMeasureVisible)
        .Enum("Measure", &R::Measure, &R::SetMeasure, std::span<const TEnumName<TRulerMeasure>>(kMeasureNames))
        .Event("OnPaintLogical", &R::OnPaintLogical, &R::SetOnPaintLogical)
        .Enum("Kind", &R::Kind, &R::SetKind, std::span<const TEnumName<TRulerKind>>(kKindNames), kDefaultKind)
        .Object("Track", &R::Track)
        .Object("Range", &R::Range)
        .Object("NumFont", &R::NumFont)
        .Publish("Align")
        .Publish("Anchors")
        .Publish("Font")
        .Publish("Color")
        .Default(clBtnFace)
        .Color("ColorTo", &R::ColorTo, &R::SetColorTo)
        .Object("Steps", &R::Steps);
}

}  // namespace

void RegisterRulerClasses() {
    // The comma expression gives the static a value to be initialised with, so the language runs
    // DeclareTables once, even when threads arrive together. DeclareTables must not create a
    // ruler: that would re-enter this initialisation, which is undefined.
    static const bool registered = (DeclareTables(), true);
    (void)registered;
}

// The base constructor has finished before the tables are ensured, so it cannot count on them.
TZelkGraphicRuler::TZelkGraphicRuler(TComponent* owner) : TZelkCustomGraphicRuler(owner) {
    RegisterRulerClasses();
}
