// Single instances, state switching and the error report line.
#include <string>

#include "base/ReportError.h"
#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "support/GameTest.h"

namespace {

// `Counter` uses both templates. `iTicks`' default of 7 identifies a freshly built object, and
// `trace` records the order in which states run.
class Counter : public シングルトン<Counter>, public 実行切替<Counter> {
public:
    int iTicks = 7;
    std::string trace;
    bool First() {
        trace += "1";
        // The switch made mid-state does not cut `First` short: "!" is still appended and `true`
        // returned. `Second` runs only at the next `Execute`.
        SetExec(&Counter::Second);
        trace += "!";  // the running state finishes normally
        return true;
    }
    bool Second() {
        trace += "2";
        return false;
    }
};

using FrameTemplates = test::GameTest;

TEST_F(FrameTemplates, DeleteInstanceWithoutInstanceDoesNothing) {
    Counter::DeleteInstance();
    Counter::DeleteInstance();
    EXPECT_FALSE(Counter::Exists());
}

TEST_F(FrameTemplates, GetInstanceAfterDeleteStartsAfresh) {
    Counter* first = Counter::GetInstance();
    first->iTicks = 99;
    EXPECT_EQ(Counter::GetInstance(), first);
    Counter::DeleteInstance();
    Counter* second = Counter::GetInstance();
    EXPECT_EQ(second->iTicks, 7);
    // `iResult` and `pExec` come from the templates, and a fresh instance holds 0 and null.
    EXPECT_EQ(second->iResult, 0);
    EXPECT_EQ(second->pExec, nullptr);
    Counter::DeleteInstance();
}

class Other : public シングルトン<Other> {};

TEST_F(FrameTemplates, ACreationMadeToFailYieldsNullOnceAndForThatClassOnly) {
    // The second creation of `Counter` is made to fail. The first creation succeeds, a lookup of
    // the existing instance is not a creation, and `Other`'s creation does not count, so the null
    // comes after the delete. The third creation succeeds again.
    fake::FailInstance(typeid(Counter), 2);
    Counter* first = Counter::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Counter::GetInstance(), first) << "an existing instance is only found";
    Counter::DeleteInstance();
    EXPECT_NE(Other::GetInstance(), nullptr) << "another class is not touched";
    EXPECT_EQ(Counter::GetInstance(), nullptr);
    EXPECT_FALSE(Counter::Exists());
    EXPECT_NE(Counter::GetInstance(), nullptr) << "only once";
    Counter::DeleteInstance();
    Other::DeleteInstance();
}

// An owner and what it owns, each keeping a trace of its deletion.
std::string gDeleted;
class Owned : public シングルトン<Owned> {
public:
    ~Owned() override { gDeleted += "owned "; }
    int iValue = 7;
};
// `Owner` makes `Owned` in its constructor. Its destructor appends "owner " before deleting
// `Owned`, so deleting an owner leaves "owner owned ".
class Owner : public シングルトン<Owner> {
public:
    Owner() { Owned::Create(); }
    ~Owner() override {
        gDeleted += "owner ";
        Owned::DeleteInstance();
    }
};

TEST_F(FrameTemplates, ARetiredObjectIsReportedMissingUntilItsOwnerMakesItAgain) {
    Owned* first = Owned::Create();
    ASSERT_NE(first, nullptr);
    first->iValue = 99;
    EXPECT_EQ(Owned::Create(), first) << "an existing instance is returned as it is";
    EXPECT_EQ(Owned::GetInstance(), first);
    Owned::Retire();

    // This must stay directly above the `GetInstance` call, because the report names that call's
    // source line.
    int line = __LINE__ + 1;
    EXPECT_EQ(Owned::GetInstance(), nullptr) << "no fresh object whose set-up never ran";
    EXPECT_FALSE(Owned::Exists());
    ASSERT_EQ(fake::Reports().size(), 1u);
    EXPECT_EQ(fake::Reports()[0],
              "[ERR] 所有者が削除した後で求められました：(anonymous namespace)::Owned : "
              "tests/base/FrameTemplatesTest.cpp (" +
                  std::to_string(line) + ")");
    EXPECT_EQ(Owned::GetInstance(), nullptr) << "still missing";

    Owned* again = Owned::Create();
    ASSERT_NE(again, nullptr);
    // 7 rather than 99 shows the object was built anew, not the retired one brought back.
    EXPECT_EQ(again->iValue, 7);
    EXPECT_EQ(Owned::GetInstance(), again);
    EXPECT_EQ(fake::Reports().size(), 2u);

    // A plain delete does not retire, so the next `GetInstance` builds a new object.
    Owned::DeleteInstance();  // not retired: what a test or a tool does
    EXPECT_NE(Owned::GetInstance(), nullptr) << "made afresh";
    fake::FailInstance(typeid(Owned));
    // Retiring while a creation is armed to fail makes `Create` return null, and the class stays
    // retired.
    Owned::Retire();
    EXPECT_EQ(Owned::Create(), nullptr) << "could not be made";
    EXPECT_EQ(Owned::GetInstance(), nullptr) << "and still retired";
    EXPECT_EQ(fake::Reports().size(), 3u);
}

TEST_F(FrameTemplates, DeletingEverythingGoesOwnersFirstAndForgetsEveryRetirement) {
    gDeleted.clear();
    Owned::Create();
    Owned::Retire();
    // `DeleteAll` also forgets retirements, so a later `GetInstance` builds the object.
    instances::DeleteAll();
    EXPECT_NE(Owned::GetInstance(), nullptr) << "no longer retired";
    instances::DeleteAll();
    gDeleted.clear();

    Counter::GetInstance();
    ASSERT_NE(Owner::GetInstance(), nullptr);  // makes what it owns
    ASSERT_TRUE(Owned::Exists());
    instances::DeleteAll();
    // The owner is deleted first, and its destructor deletes `Owned`. A single "owned " shows
    // `Owned` was not deleted a second time.
    EXPECT_EQ(gDeleted, "owner owned ") << "the owner deleted what it owns, in its own order";
    EXPECT_FALSE(Counter::Exists() || Owner::Exists() || Owned::Exists());
    EXPECT_NE(Owned::GetInstance(), nullptr) << "as at the start: a first use makes it";
    EXPECT_TRUE(fake::Reports().empty());
    instances::DeleteAll();
}

TEST_F(FrameTemplates, SwitchTakesEffectAtTheNextExecute) {
    // A plain local object exercises `実行切替` without the singleton.
    Counter c;
    EXPECT_FALSE(c.Execute()) << "no state yet";
    c.SetExec(&Counter::First);
    EXPECT_TRUE(c.Execute());
    EXPECT_EQ(c.trace, "1!");
    // `Execute` returns the running state's result, here `false` from `Second`.
    EXPECT_FALSE(c.Execute());
    EXPECT_EQ(c.trace, "1!2");
}

TEST_F(FrameTemplates, ReportLineReadsTagMessageSourceAndLine) {
    int line = __LINE__ + 1;
    REPORT_ERROR("%s", test::Sjis("falseを取得しました").c_str());
    ASSERT_EQ(fake::RawReports().size(), 1u);
    // `RawReports` keeps the Shift JIS bytes and the trailing newline that `Reports` comparisons
    // leave out.
    EXPECT_EQ(fake::RawReports()[0], "[ERR] " + test::Sjis("falseを取得しました") +
                                         " : tests/base/FrameTemplatesTest.cpp (" + std::to_string(line) + ")\n");
}

TEST_F(FrameTemplates, LongMessageIsCutTo255BytesWithoutSplittingACharacter) {
    std::string longAscii(300, 'a');
    ReportError("f.cpp", 1, "[ERR]", "%s", longAscii.c_str());
    // A 300-byte message keeps its first 255 bytes.
    EXPECT_EQ(fake::Reports()[0], "[ERR] " + std::string(255, 'a') + " : f.cpp (1)");

    // 254 ASCII bytes then a double-byte character: it would straddle the cut and is dropped.
    std::string mixed = std::string(254, 'b') + test::Sjis("あ");
    fake::ClearReports();
    ReportError("f.cpp", 1, "[ERR]", "%s", mixed.c_str());
    // Keeping the two-byte character would make 256 bytes, one over the limit, and half of it
    // cannot be kept, so only the 254 `b`s remain.
    EXPECT_EQ(fake::Reports()[0], "[ERR] " + std::string(254, 'b') + " : f.cpp (1)");
}

}  // namespace
