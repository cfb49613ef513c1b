// Loaded runs after every value of a stored form is set, and what it sets off (alignment, resizes,
// the handlers those reach) can fail like any writer. Such a failure is a read error naming the
// object whose Loaded failed, and the read is undone as for any other malformed form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Streaming.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::HasSubstr;

// Loaded fails for the component named in `failing`.
std::string failing;
int liveParts = 0;

class TLoadedPart : public TComponent {
public:
    explicit TLoadedPart(TComponent* owner) : TComponent(owner) { ++liveParts; }
    ~TLoadedPart() override { --liveParts; }
    void Loaded() override {
        if (Name() == failing) throw Exception("cannot settle " + Name());
        TComponent::Loaded();
    }
};

class TLoadedRoot : public TLoadedPart {
public:
    using TLoadedPart::TLoadedPart;
    TLoadedPart* Part1 = nullptr;
};

void RegisterLoadedClasses() {
    static const bool registered = [] {
        TClassBuilder<TLoadedPart, TComponent>("TLoadedPart");
        TClassBuilder<TLoadedRoot, TLoadedPart>("TLoadedRoot").Field("Part1", &TLoadedRoot::Part1);
        return true;
    }();
    (void)registered;
}

constexpr const char* kForm =
    "object Root: TLoadedRoot\n"
    "  object Part1: TLoadedPart\n"
    "  end\n"
    "  object Part2: TLoadedPart\n"
    "  end\n"
    "end\n";

struct TLoadedCase {
    const char* Name;
    const char* Failing;
    const char* Message;
};

class LoadedFailure : public ::testing::TestWithParam<TLoadedCase> {
protected:
    void SetUp() override { RegisterLoadedClasses(); }
    void TearDown() override { failing.clear(); }
};

TEST_P(LoadedFailure, IsAReadErrorAndUndoesTheRead) {
    failing = GetParam().Failing;
    TLoadedRoot root(nullptr);
    const int before = liveParts;
    try {
        ReadComponent(kForm, &root);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().Message));
    }
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(root.Part1, nullptr);
    EXPECT_EQ(liveParts, before);
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
}

TEST_P(LoadedFailure, LeavesNothingOfANewRoot) {
    failing = GetParam().Failing;
    const int before = liveParts;
    EXPECT_THROW(delete CreateComponentFromText(kForm, nullptr), EReadError);
    EXPECT_EQ(liveParts, before);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, LoadedFailure,
    ::testing::Values(TLoadedCase{"Root", "Root", "line 1: cannot finish loading TLoadedRoot Root: cannot settle Root"},
                      TLoadedCase{"FirstChild", "Part1",
                                  "line 2: cannot finish loading TLoadedPart Part1: cannot settle Part1"},
                      TLoadedCase{"LastChild", "Part2",
                                  "line 4: cannot finish loading TLoadedPart Part2: cannot settle Part2"}),
    zelk_test::RowName{});

}  // namespace
