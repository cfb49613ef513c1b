#include "platform/text/FontMatch_p.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

// Answers come from the process's current fontconfig configuration, the one a host toolkit's
// font database uses too, so its files and caches are read once per process however many of us
// ask. We hold a reference for as long as we answer; the answers given are kept, so a request
// gets the same answer all along even if someone changes the configuration meanwhile.
class TFontMatcher {
public:
    TFontMatcher() : config_(FcConfigReference(nullptr)) {}
    ~TFontMatcher() {
        if (config_ != nullptr) FcConfigDestroy(config_);
    }
    TFontMatcher(const TFontMatcher&) = delete;
    TFontMatcher& operator=(const TFontMatcher&) = delete;

    std::optional<TFontMatch> Match(const TFontRequest& request) {
        const Key key{request.Family, request.Bold, request.Italic, request.FixedPitch};
        const auto found = answers_.find(key);
        if (found != answers_.end()) return found->second;
        std::optional<TFontMatch> answer = Query(request);
        answers_.emplace(key, answer);
        return answer;
    }

private:
    using Key = std::tuple<std::string, bool, bool, bool>;
    using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

    std::optional<TFontMatch> Query(const TFontRequest& request) const {
        if (config_ == nullptr) return std::nullopt;
        PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
        if (!pattern) return std::nullopt;
        if (!request.Family.empty()) {
            FcPatternAddString(pattern.get(), FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(request.Family.c_str()));
        }
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        if (request.FixedPitch) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
        // Glyphs are scaled to any pixel size, so bitmap-only faces are of no use.
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());

        FcResult result = FcResultNoMatch;
        PatternPtr match(FcFontMatch(config_, pattern.get(), &result), &FcPatternDestroy);
        if (!match || result != FcResultMatch) return std::nullopt;

        FcChar8* file = nullptr;
        if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
            return std::nullopt;
        }
        TFontMatch answer;
        answer.File = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) answer.Index = index;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
        // The usual configuration already marks what it would synthesise (and then reports the
        // asked-for weight and slant); without it the face's own weight and slant tell.
        FcBool embolden = FcFalse;
        FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
        FcMatrix* matrix = nullptr;
        const bool sheared = FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch &&
                             matrix != nullptr && matrix->xy != 0.0;
        answer.SyntheticBold = request.Bold && (embolden == FcTrue || weight < FC_WEIGHT_DEMIBOLD);
        answer.SyntheticItalic = request.Italic && (sheared || slant == FC_SLANT_ROMAN);
        return answer;
    }

    FcConfig* config_;
    std::map<Key, std::optional<TFontMatch>> answers_;
};

// Set once the matcher has been destroyed, so a late caller during exit gets no answer instead of
// touching a dead object.
bool matcherGone = false;

struct TMatcherOwner {
    TFontMatcher Matcher;
    ~TMatcherOwner() { matcherGone = true; }
};

}  // namespace

std::optional<TFontMatch> MatchFont(const TFontRequest& request) {
    static TMatcherOwner owner;
    if (matcherGone) return std::nullopt;
    return owner.Matcher.Match(request);
}
