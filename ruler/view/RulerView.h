// One ruler in pixels of its own, for a front end that shows it (the Qt widget, the Qt Quick item):
// the ruler has no window; the view draws it into a picture of the front end's size in device
// pixels, maps the front end's logical pixels to the ruler's device pixels and back, hands the
// pointer to the ruler, follows a scrolled content and tells the front end when anything changed.
//
// Like a widget's update(), writes only mark the picture stale: however many come before the front
// end asks for the picture, it costs one rebuild of the scale. The ruler's values read back at
// once; its Buffer() holds the last scale drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"
#include "ruler/RulerKind.h"

#pragma GCC visibility push(default)

class TBitmap;
class TSurface;
class TZelkGraphicRuler;

// What a front end takes from its toolkit (its palette and font) for whatever the application has
// not set itself.
struct TRulerTheme {
    TColor Background = 0xFFFFFF;    // where the background's blend starts (Color)...
    TColor BackgroundTo = 0xFFFFFF;  // ...and where it ends (ColorTo)
    TColor Ink = 0x000000;           // the ticks and the numbers
    TColor Caption = 0x000000;
    TColor Range = 0x000000;         // the range band, as it shows over Background
    std::string FontFamily;          // of the numbers and the caption; empty: the ruler's own
    double TextHeight = 0;           // their height in logical pixels; 0: the ruler's own sizes
    bool operator==(const TRulerTheme&) const = default;
};

class TRulerView {
public:
    // changed runs after every write to the ruler, its track or its range, whichever way it was
    // made (also inside a write of the front end's own): the front end announces what changed
    // and asks to paint. It is never run from the view's destructor.
    explicit TRulerView(std::function<void()> changed);
    ~TRulerView();
    TRulerView(const TRulerView&) = delete;
    TRulerView& operator=(const TRulerView&) = delete;

    TZelkGraphicRuler* Ruler() const;
    // Runs a write of the ruler; an exception it raises is reported (ReportError), not thrown on.
    void Write(const std::function<void()>& write);

    // ---- Density and size. Device pixels per logical pixel of the front end, and the screen's
    // logical resolution (dots per inch; the ruler's is it times the ratio). ----
    double Ratio() const { return ratio_; }
    // Rescales everything the ruler measures in pixels; false when ratio is what the ruler is
    // drawn at already or lies outside 1/96 to 1024 (NaN included).
    bool SetRatio(double ratio);
    // A resolution that is not finite or not within 1 to 10000 leaves the program's screen's.
    void SetLogicalDpi(double dpi);
    std::int32_t ScreenPixelsPerInch() const;
    // The front end's size in logical pixels; the picture is the nearest whole device pixels
    // (within the surface's limit; a negative or NaN size is 0).
    void SetLogicalSize(double width, double height);
    std::int32_t DeviceWidth() const { return deviceWidth_; }
    std::int32_t DeviceHeight() const { return deviceHeight_; }
    bool Horizontal() const;

    // ---- The ruler's pixel values in logical pixels: the ratio times as many device pixels,
    // rounded to the nearest. ----
    std::int32_t MinPixelsPerBigStep() const;
    void SetMinPixelsPerBigStep(std::int32_t logical);
    std::int32_t IdentStart() const;
    void SetIdentStart(std::int32_t logical);
    std::int32_t IdentEnd() const;
    void SetIdentEnd(std::int32_t logical);
    std::int32_t TrackPosition() const;
    void SetTrackPosition(std::int32_t logical);
    std::int32_t RangeStart() const;
    void SetRangeStart(std::int32_t logical);
    std::int32_t RangeEnd() const;
    void SetRangeEnd(std::int32_t logical);

    // ---- Values and pixels along the ruler, logical. pixelOf(valueAt(p)) is p wherever a double
    // can tell the pixels apart; a logical pixel's value is that of its first device pixel. ----
    double ValueAt(std::int32_t pixel) const;
    std::int32_t PixelOf(double value) const;
    // The value under a point of the view (x for horizontal rulers, y for vertical ones).
    double ValueAtPoint(double x, double y) const;

    // ---- The pointer on the view, in its logical coordinates: the ruler gets it as it would on a
    // window of its own (its mouse events, the capture). ----
    void PointerDown(TMouseButton button, TShiftState shift, double x, double y);
    void PointerMove(TShiftState shift, double x, double y);
    void PointerUp(TMouseButton button, TShiftState shift, double x, double y);

    // ---- Following a scrolled content. The content's viewport begins at (firstX, firstY) of the
    // view and is scrolled by (offsetX, offsetY), all logical. The value at the viewport's first
    // pixel is then the offset in units, so value 0 lies on the content's first pixel; horizontal
    // rulers take the x values, vertical ones the y values, also after the ruler turns, and the
    // start value follows every change of the scale. ----
    void Follow(double firstX, double firstY, double offsetX, double offsetY);
    // Where value 0 lies in the followed content, in its logical pixels: (0, 0), its first pixel,
    // unless the application moves the zero. Coordinates that are not finite are ignored; the
    // front ends refuse them.
    void SetContentOrigin(double x, double y);
    double ContentOriginX() const { return contentOriginX_; }
    double ContentOriginY() const { return contentOriginY_; }
    void StopFollowing();
    bool Following() const { return following_; }
    // The pointer over the followed content, at (x, y) of the view: the track line moves under it,
    // and shows again if PointerLeft hid it.
    void FollowPointer(double x, double y);
    // The pointer left the content: a track line that shows is hidden until the pointer returns;
    // one the application hid stays hidden.
    void PointerLeft();

    // ---- The unit. The front ends' caption follows it: the unit's symbol (mm, cm, dm, m, in, px;
    // a custom unit leaves the caption) until the application writes a caption of its own, through
    // the front end (ClaimCaption) or through the ruler; from then on it stays as written. The
    // ruler's own SetMeasure leaves the caption alone, as stored forms expect. ----
    void SetMeasure(TRulerMeasure measure);
    void ClaimCaption() { captionClaimed_ = true; }

    // ---- The toolkit's look. A colour, font face or text height the application wrote (through
    // the ruler or the front end) stays as written whatever the theme says, as an explicitly set
    // palette entry does; the rest follow the theme. ----
    void SetTheme(const TRulerTheme& theme);
    // The front end's own writers of Color and ColorTo claim them; releasing hands them back to
    // the theme.
    enum TThemedColor { tcColor, tcColorTo };
    void ClaimColor(TThemedColor which);
    void ReleaseColor(TThemedColor which);
    // A disabled ruler shows no track line (its setting stays).
    void SetEnabled(bool enabled);
    // Drawn mirrored for a right-to-left layout (see TZelkGraphicRuler::SetMirrored).
    void SetMirrored(bool mirrored);

    // ---- The picture ----
    // The ruler as it shows, DeviceWidth() x DeviceHeight() (within the surface's limit): the
    // scale drawn once for all writes since the last call, then the track line and the range
    // band over a copy of it. A rebuild that fails is reported and leaves the last picture.
    const TSurface& Picture();
    // Something was written since the last Picture().
    bool Stale() const { return scaleStale_ || overlayStale_; }

private:
    class TViewRuler;
    friend class TViewRuler;

    // The ruler reports a write: stale picture, the followed start value, the front end told.
    void RulerChanged(bool scale);
    void Place();
    void Refollow();
    void Present();
    std::int32_t ToDevice(std::int32_t logical) const;
    std::int32_t ToLogical(std::int32_t device) const;
    std::int32_t DeviceAlong(double x, double y) const;
    double ValueAtDevice(std::int64_t device) const;

    std::function<void()> changed_;
    std::unique_ptr<TViewRuler> ruler_;
    std::unique_ptr<TBitmap> picture_;
    double ratio_ = 1.0;
    double logicalDpi_ = 0.0;
    double logicalWidth_ = 0.0;
    double logicalHeight_ = 0.0;
    std::int32_t deviceWidth_ = 0;
    std::int32_t deviceHeight_ = 0;
    bool scaleStale_ = true;
    bool overlayStale_ = true;
    // Set while the view draws the scale: writes then (an OnPaintLogical handler's) draw at once,
    // as they would on a ruler of its own.
    bool drawing_ = false;
    // Set while a change is being handled, so the follow's own write does not start another.
    bool handlingChange_ = false;
    // Set while the view gives its ruler the front end's size.
    bool placing_ = false;
    bool following_ = false;
    struct TFollowed {
        double FirstX = 0, FirstY = 0, OffsetX = 0, OffsetY = 0;
    } followed_;
    double contentOriginX_ = 0;
    double contentOriginY_ = 0;
    // The track line was hidden because the pointer left the content, not by the application.
    bool trackHiddenOnLeave_ = false;
    bool enabled_ = true;
    // The caption the view last gave the ruler for its unit (at first, the one the ruler came
    // with), and whether the application has written one of its own since.
    std::string unitCaption_;
    bool captionClaimed_ = false;
    void NoticeCaption();

    // Each value the theme sets: what it last wrote, and whether the application has written it
    // since (then it is the application's until released).
    enum TThemedSlot {
        tsColor, tsColorTo, tsNumColor, tsLargeStep, tsMiddleStep, tsSmallStep, tsCaption, tsRange,
        tsNumFace, tsCaptionFace, tsNumHeight, tsCaptionHeight, tsSlotCount
    };
    struct TThemed {
        bool Applied = false;
        bool Claimed = false;
        std::int64_t Colour = 0;  // a colour or a height
        std::string Face;
    };
    void ApplyTheme();
    // The application's writes since the theme's: those slots become its own.
    void NoticeClaims();
    std::array<TThemed, tsSlotCount> themed_{};
    TRulerTheme theme_;
    bool themeSet_ = false;
};

#pragma GCC visibility pop
