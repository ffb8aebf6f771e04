// The warrant screener form's input, without and with its widgets: the range
// fields' rule and typing pause (virtual time), the rows the type toggles
// switch off, the menus, the issuer caption and reset.

#include "screener/warrants/QZWarrantFormLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/warrants/QZWarrantCaptionLabel.h"
#include "screener/warrants/QZWarrantDropBox.h"
#include "screener/warrants/QZWarrantFormRules.h"
#include "screener/warrants/QZWarrantStrategy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace qz {

// googletest finds this overload by argument-dependent lookup, so it has to stand in namespace qz
// beside the class that holds BoxLook. Moved to the anonymous namespace, it would no longer be
// found and a failed comparison would print raw bytes.
void PrintTo(const QZWarrantFormRules::BoxLook &look, std::ostream *os)
{
    *os << look.background << " / " << look.border << " / " << look.text << " / " << look.arrow;
}

// Border, background, text is also the order of the initialisers in the field look table below, so
// a printed mismatch can be held against its row directly.
void PrintTo(const QZWarrantFormRules::FieldLook &look, std::ostream *os)
{
    *os << look.border << " / " << look.background << " / " << look.text;
}

} // namespace qz

namespace {

using Rules = qz::QZWarrantFormRules;
using State = qz::QZWarrantFormState;

// Drives the form logic with no widget. Time is the base fixture's m_scheduler, which moves only
// when a test advances it, so the typing pause can be checked to the millisecond without waiting.
class QZWarrantFormLogicTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // The parameters are built inside the callback, from the state as it is at that moment. An
        // edit or click therefore has to be stored before the logic asks for data; if it asked
        // first, sent would hold the old value and the tests would fail.
        logic.requestWarrantData = [this] {
            ++queries;
            sent.append(qz::QZWarrantFilter::parameters(logic.state(), issuers));
        };
    }
    // Two fields to a row, lower bound first: field(0, false) is 0 and is queried as minLastPrice,
    // field(1, true) is 3 and is queried as maxStreetGoodRatio.
    static int field(int row, bool to) { return row * 2 + (to ? 1 : 0); }

    QZWarrantFormLogic logic;
    // Compared as a running total within a test. The reset test sets it to zero midway, so that
    // only what follows is counted.
    int queries = 0;
    // One snapshot for each query, so back() holds the conditions of the latest one.
    QList<QVariantMap> sent;
    // The table order, BI then UB, is the reverse of the caption used in the issuer test, which
    // shows that the codes follow the caption and not the table.
    QVariantList issuers{QVariantMap{{"code", "BI"}, {"shortName", "法兴"}},
                         QVariantMap{{"code", "UB"}, {"shortName", "瑞银"}}};
};

// The rule judges the text as it would stand after the edit, not the key pressed. Unfinished
// numbers such as "", "-" and ".5" have to pass, because typing a valid number goes through them.
TEST(QZWarrantFormRulesTest, TheWholeTextIsCheckedAfterEachEdit)
{
    struct Case
    {
        const char *text;
        bool signedRow;
        bool accepted;
    };
    // The limit is eight characters, or nine when one is a dot: "12345678" and "1234567.8" pass,
    // "123456789" and "12345678.9" do not. A sign takes one of the eight, so "-1234567" passes and
    // "-12345678" is refused. The full-width digits are refused although Unicode counts them as
    // digits.
    const Case cases[] = {
        {"", false, true},           {"123", false, true},        {"1.5", false, true},
        {".5", false, true},         {"1..5", false, false},      {"1.5.", false, false},
        {"1.2.3", false, false},     {"-1", true, true},          {"-1", false, false},
        {"-", true, true},           {"1-", true, false},         {"--1", true, false},
        {"-1.5", true, true},        {"12345678", false, true},   {"123456789", false, false},
        {"1234567.8", false, true},  {"12345678.9", false, false}, {"abcdefghij", false, false},
        {"1a", false, false},        {"１２", false, false},       {" 1", false, false},
        {"-1234567", true, true},    {"-12345678", true, false},
    };
    // Decoding as UTF-8 makes each full-width digit one character, so that case is refused for its
    // characters and not for its length.
    for (const Case &c : cases)
        EXPECT_EQ(Rules::acceptsText(QString::fromUtf8(c.text), c.signedRow), c.accepted)
            << c.text << (c.signedRow ? " signed" : "");
    // The signed rows: in/out, effective leverage, distance to call, premium.
    QList<int> signedRows;
    // Every row is asked, so a row that wrongly becomes signed fails the test just as a missing
    // one does.
    for (int row = 0; row < State::RowCount; ++row)
        if (Rules::signedRow(row))
            signedRows.append(row);
    // The rows were appended in rising order, so the expected list has to follow the order of the
    // enum.
    EXPECT_EQ(signedRows, (QList<int>{State::PriceInOut, State::Leverage, State::RecoveryPriceRate, State::Premium}));
}

// Each accepted edit restarts the pause and the query leaves when it runs out, so a burst of keys
// costs one request carrying the final text.
TEST_F(QZWarrantFormLogicTest, AnAcceptedEditQueriesOnceAfterThePause)
{
    ASSERT_TRUE(logic.textEdited(field(0, false), "12"));
    m_scheduler.advance(Rules::kTypingPauseMs);
    ASSERT_EQ(queries, 1);
    EXPECT_EQ(sent.back().value("minLastPrice"), "12");
    ASSERT_TRUE(logic.textEdited(field(0, false), "123"));
    // One millisecond short of the pause nothing is sent, and the next millisecond sends it. This
    // pins the boundary from both sides.
    m_scheduler.advance(Rules::kTypingPauseMs - 1);
    EXPECT_EQ(queries, 1);
    m_scheduler.advance(1);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(sent.back().value("minLastPrice"), "123");
    // Three edits 0.1 s apart: one query, 0.2 s after the last.
    for (const char *text : {"1", "1.", "1.5"}) {
        // The edits fall at 0, 100 and 200 ms and the loop ends at 300 ms. A pause that was not
        // restarted would have run out by then; restarted at 200 ms, it ends at 400 ms, after the
        // next advance.
        ASSERT_TRUE(logic.textEdited(field(1, true), text));
        m_scheduler.advance(100);
    }
    EXPECT_EQ(queries, 2);
    m_scheduler.advance(100);
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(sent.back().value("maxStreetGoodRatio"), "1.5");
    // Clearing a bound queries with it empty.
    ASSERT_TRUE(logic.textEdited(field(1, true), ""));
    m_scheduler.advance(Rules::kTypingPauseMs);
    EXPECT_EQ(sent.back().value("maxStreetGoodRatio"), "");
}

// A refused edit has to leave no trace: the stored text, the pause and the query count stay as
// they were. The first edit is allowed to finish its query, so any later pause could only come
// from a refused one.
TEST_F(QZWarrantFormLogicTest, ARefusedEditKeepsTheTextAndSendsNothing)
{
    ASSERT_TRUE(logic.textEdited(field(0, false), "1.5"));
    m_scheduler.advance(Rules::kTypingPauseMs);
    ASSERT_EQ(queries, 1);
    const struct
    {
        // One case for each ground of refusal: a second dot, as when "." is typed in front of
        // "1.5", letters, a sign in an unsigned row, and nine characters without a dot. The last
        // goes to an empty field, which has to stay empty.
        int field;
        const char *text;
    } refused[] = {{field(0, false), ".1.5"}, {field(0, false), "abcdefghij"}, {field(0, false), "-1.5"},
                   {field(2, false), "123456789"}};
    for (const auto &r : refused) {
        EXPECT_FALSE(logic.textEdited(r.field, r.text)) << r.text;
        EXPECT_FALSE(logic.isTypingPauseRunning()) << r.text;
    }
    // Well past the pause, so a query started by a refused edit would have shown by now.
    m_scheduler.advance(1000);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(logic.fieldText(field(0, false)), "1.5");
    EXPECT_EQ(logic.fieldText(field(2, false)), "");
    // A signed row keeps its sign.
    EXPECT_TRUE(logic.textEdited(field(State::Premium, false), "-1"));
    // The even field index of the row lands in from; the odd one would land in to.
    EXPECT_EQ(logic.state().from[State::Premium], "-1");
}

// Leverage and implied volatility are off while a bull or bear type is on, and the two recovery
// rows are off while a call or put type is on. With all types on both rules apply and all four
// rows are off; with none on, neither applies.
TEST_F(QZWarrantFormLogicTest, TogglesSwitchOffTheRowsOfTheOtherKinds)
{
    struct Case
    {
        const char *name;
        bool call, put, bull, bear;
        // These names count rows from one, as the messages do with row + 1, while the State values
        // and the loops count from zero.
        bool row7, row9, row10, row11; // enabled
    };
    const Case cases[] = {
        {"calls only", true, false, false, false, true, false, false, true},
        {"puts only", false, true, false, false, true, false, false, true},
        {"bulls only", false, false, true, false, false, true, true, false},
        {"bears only", false, false, false, true, false, true, true, false},
        {"all off", false, false, false, false, true, true, true, true},
        {"all on", true, true, true, true, false, false, false, false},
    };
    for (const Case &c : cases) {
        // The position is the type number passed to the click: 0 call, 1 put, 2 bull, 3 bear.
        // Reordering this array would test the wrong toggles.
        const bool on[] = {c.call, c.put, c.bull, c.bear};
        // All four toggles are clicked in each case, even those already in the wanted position.
        // Such a click still queries, which is why six cases give 24 queries.
        for (int type = 0; type < 4; ++type)
            logic.warrantTypeBtnClick(type, on[type]);
        EXPECT_EQ(logic.rowEnabled(State::Leverage), c.row7) << c.name;
        EXPECT_EQ(logic.rowEnabled(State::RecoveryPrice), c.row9) << c.name;
        EXPECT_EQ(logic.rowEnabled(State::RecoveryPriceRate), c.row10) << c.name;
        EXPECT_EQ(logic.rowEnabled(State::ImpliedVolatility), c.row11) << c.name;
        // The rows outside the four optional ones, which no combination of types may switch off.
        for (int row : {0, 1, 2, 3, 4, 5, 7, 11, 12})
            EXPECT_TRUE(logic.rowEnabled(row)) << c.name << " row " << row + 1;
    }
    // Each click queries at once.
    EXPECT_EQ(queries, 24);
    // A disabled row's text stays, but the query sends it empty until the row is back.
    for (int type = 0; type < 4; ++type)
        logic.warrantTypeBtnClick(type, type < 2);
    // Call and put are on here, so the recovery price row is off. The edit is still accepted and
    // still starts the pause; only the query parameters leave its value out.
    ASSERT_TRUE(logic.textEdited(field(State::RecoveryPrice, false), "20"));
    m_scheduler.advance(Rules::kTypingPauseMs);
    EXPECT_EQ(sent.back().value("minRecoveryPrice"), "");
    EXPECT_EQ(logic.fieldText(field(State::RecoveryPrice, false)), "20");
    // With calls off but puts still on, the row stays disabled. Only the second click frees it,
    // and that click's own query already carries the 20.
    logic.warrantTypeBtnClick(0, false);
    logic.warrantTypeBtnClick(1, false);
    EXPECT_EQ(sent.back().value("minRecoveryPrice"), "20");
}

// Each part of the state is first moved away from its default, so a part that reset() forgot would
// show. Bulls and bears go off first, which enables the leverage row that takes the 5.
TEST_F(QZWarrantFormLogicTest, ResetTurnsEveryTypeOnAndEmptiesTheForm)
{
    logic.warrantTypeBtnClick(2, false);
    logic.warrantTypeBtnClick(3, false);
    ASSERT_TRUE(logic.textEdited(field(State::Leverage, true), "5"));
    logic.expireMenuClick(4);
    logic.listingDateMenuClick(2);
    logic.statusMenuClick(1);
    logic.handlePublisherCaption(QStringLiteral("法兴"));
    logic.fieldDidBecomeFirstResponder(field(State::Leverage, true));
    // The toggle, menu and caption calls above have each queried already. From zero, the check
    // below covers reset() and the cancelled pause alone.
    queries = 0;
    // reset() itself asks for no data. Sending the emptied conditions is left to its caller, as
    // the form's reset button does in the widget test below.
    logic.reset();
    // The typing pause of the last edit goes with the rest.
    m_scheduler.advance(1000);
    EXPECT_EQ(queries, 0);
    for (int type = 0; type < 4; ++type)
        EXPECT_TRUE(logic.typeOn(type));
    // Turning all types on disables all four optional rows, so a reset form is not one with every
    // row open.
    for (int row : {State::Leverage, State::RecoveryPrice, State::RecoveryPriceRate, State::ImpliedVolatility})
        EXPECT_FALSE(logic.rowEnabled(row)) << row + 1;
    for (int f = 0; f < Rules::kFieldCount; ++f) {
        EXPECT_TRUE(logic.fieldText(f).isEmpty()) << f;
        // The high border marks the field that last took focus, so this shows that reset() also
        // forgets that field. EXPECT_STRNE compares the characters and not the pointers.
        EXPECT_STRNE(logic.fieldLook(f, false).border, "kTheme_f_high") << f;
    }
    for (int box = 0; box < QZWarrantFormLogic::BoxCount; ++box) {
        EXPECT_EQ(logic.boxCaption(box), "全部") << box;
        EXPECT_EQ(logic.boxLook(box), Rules::boxLook(box, false, false)) << box;
    }
    EXPECT_EQ(logic.expireIndex(), 0);
    EXPECT_EQ(logic.statusIndex(), 0);
}

// A menu index goes out as index + 1: entry 4 is sent as dueDate 5 and entry 0 as listingDate 1.
// Entry 0 is a real choice to the query, but it leaves its box looking plain.
TEST_F(QZWarrantFormLogicTest, MenusNarrowTheirBoxesAndQuery)
{
    logic.expireMenuClick(4);
    EXPECT_EQ(logic.boxCaption(QZWarrantFormLogic::ExpireBox), "3-6个月");
    EXPECT_EQ(sent.back().value("dueDate").toInt(), 5);
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::ExpireBox).arrow, "QZCommon_fglist_sel");
    logic.listingDateMenuClick(0);
    EXPECT_EQ(sent.back().value("listingDate").toInt(), 1);
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::ListingDateBox).background, "kTheme_trade_txt_bg");
    // The status is no query member: the same conditions leave again.
    const QVariantMap before = sent.back();
    logic.statusMenuClick(1);
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(sent.back(), before);
    EXPECT_EQ(logic.boxCaption(QZWarrantFormLogic::StatusBox), "正常");
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::StatusBox).background, "kTheme_f_focus");
    // Choosing the entry already chosen queries again; a tag beyond the menu changes nothing.
    logic.expireMenuClick(4);
    logic.expireMenuClick(9);
    // Three queries so far plus these two clicks make 5: the tag outside the menu also queries,
    // but the index stays 4.
    EXPECT_EQ(queries, 5);
    EXPECT_EQ(logic.expireIndex(), 4);
    // An open box shows the high border over its look.
    logic.setBoxOpen(QZWarrantFormLogic::ExpireBox, true);
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::ExpireBox).border, "kTheme_f_high");
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::ExpireBox).background, "kTheme_f_focus");
}

// The state keeps the caption as text, and the names become codes when the query is built, in the
// order of the caption.
TEST_F(QZWarrantFormLogicTest, TheIssuerCaptionBecomesTheQuerysCodes)
{
    logic.handlePublisherCaption(QStringLiteral("瑞银,法兴"));
    EXPECT_EQ(sent.back().value("issuers").toList(), (QVariantList{"UB", "BI"}));
    // A narrowed issuer box has a background of its own, kTheme_t_focus, where the expiry and
    // status boxes use kTheme_f_focus.
    EXPECT_STREQ(logic.boxLook(QZWarrantFormLogic::IssuerBox).background, "kTheme_t_focus");
    logic.handlePublisherCaption(QStringLiteral("全部"));
    EXPECT_EQ(sent.back().value("issuers").toList(), (QVariantList{"ALL"}));
    EXPECT_EQ(logic.boxLook(QZWarrantFormLogic::IssuerBox), Rules::boxLook(0, false, false));
    // A plan's caption shows without a query.
    const int before = queries;
    // The two setters differ only in this respect here: handlePublisherCaption() queries,
    // setPublisherCaption() just shows the text.
    logic.setPublisherCaption(QStringLiteral("法兴"));
    EXPECT_EQ(queries, before);
    EXPECT_EQ(logic.boxCaption(QZWarrantFormLogic::IssuerBox), "法兴");
}

// First the pure rule is checked over its four inputs, then the logic that feeds it the highlight
// from the field focused last.
TEST_F(QZWarrantFormLogicTest, FieldLooksFollowFocusTextAndTheToggles)
{
    struct Case
    {
        const char *name;
        bool enabled, highlighted, editing, hasText;
        Rules::FieldLook look;
    };
    // Disabled wins over everything else. Otherwise the highlight alone picks the border, and the
    // filled background appears when there is text and the field is not being edited. In "ground
    // clicked" the two part: the high border stays while the field is already filled.
    const Case cases[] = {
        {"idle", true, false, false, false, {"kTheme_trade_borderColor", "kTheme_trade_txt_bg", "kTheme_t_main"}},
        {"focused", true, true, true, true, {"kTheme_f_high", "kTheme_trade_txt_bg", "kTheme_t_main"}},
        {"left with text", true, false, false, true, {"kTheme_trade_borderColor", "kTheme_f_focus", "kTheme_t_inverse"}},
        {"ground clicked", true, true, false, true, {"kTheme_f_high", "kTheme_f_focus", "kTheme_t_inverse"}},
        {"disabled", false, true, true, true, {"kTheme_f_inenable", "kTheme_kmain_inenable", "kTheme_t_main"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::fieldLook(c.enabled, c.highlighted, c.editing, c.hasText), c.look) << c.name;
    // Focus on another field (the search box) leaves the last range field plain.
    logic.fieldDidBecomeFirstResponder(field(0, false));
    EXPECT_STREQ(logic.fieldLook(field(0, false), true).border, "kTheme_f_high");
    // -1 stands for a field outside the range rows. It takes the highlight away, yet tmpTxtField()
    // still names the last range field.
    logic.fieldDidBecomeFirstResponder(-1);
    EXPECT_STREQ(logic.fieldLook(field(0, false), false).border, "kTheme_trade_borderColor");
    EXPECT_EQ(logic.tmpTxtField(), field(0, false));
}

// ---- The form's widgets -----------------------------------------------------------------

class QZWarrantFormWidgetTest : public QZSetterFixture
{
protected:
    // Builds a shown form on stub services. The reply callbacks are dropped, so no answer ever
    // arrives and the tests see only what the form sends.
    std::unique_ptr<QZWarrantStrategy> makeForm()
    {
        QZWarrantStrategy::Services services;
        services.grid.canReadLv2 = [] { return true; };
        services.postFilter = [this](const QVariantMap &parameters, std::function<void(const QVariant &)>) {
            posted.append(parameters);
        };
        // Counted, because a reset has to ask for the rates again as well as post the filter.
        services.getTypeRate = [this](const QString &, std::function<void(const QVariant &)>) { ++ratios; };
        auto form = std::make_unique<QZWarrantStrategy>(nullptr, services);
        form->resize(1200, 800);
        form->show();
        return form;
    }
    QList<QVariantMap> posted;
    int ratios = 0;
};

TEST_F(QZWarrantFormWidgetTest, TypingFollowsTheRuleAndQueriesAfterThePause)
{
    auto form = makeForm();
    // Building and showing the form posts one query by itself, so the counts below start from 1.
    ASSERT_EQ(posted.size(), 1);
    QZConditionRangeField *from = form->rangeField(0);
    from->setFocus();
    QTest::keyClicks(from, "12");
    QTest::keyClicks(from, "3");
    EXPECT_EQ(from->text(), "123");
    // Virtual time has not moved since the first key, so the query is still waiting.
    EXPECT_EQ(posted.size(), 1);
    m_scheduler.advance(Rules::kTypingPauseMs);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted.back().value("minLastPrice"), "123");
    // "1.5" and a "." typed in front of it: refused, no query.
    from->setText(QString());
    QTest::keyClicks(from, "1.5");
    m_scheduler.advance(Rules::kTypingPauseMs);
    ASSERT_EQ(posted.size(), 3);
    // With the cursor at the start, the key would make ".1.5", which has two dots.
    from->setCursorPosition(0);
    QTest::keyClicks(from, ".");
    EXPECT_EQ(from->text(), "1.5");
    // Ten letters pasted: refused.
    QApplication::clipboard()->setText(QStringLiteral("abcdefghij"));
    // With everything selected, the paste would replace the whole text, so the refusal has to
    // bring back the old "1.5" and not leave the field empty.
    from->selectAll();
    from->paste();
    EXPECT_EQ(from->text(), "1.5");
    // A "-" in an unsigned row is refused; in a signed row it stays.
    QTest::keyClicks(from, "-");
    EXPECT_EQ(from->text(), "1.5");
    QZConditionRangeField *premium = form->rangeField(State::Premium * 2);
    premium->setFocus();
    QTest::keyClicks(premium, "-1");
    EXPECT_EQ(premium->text(), "-1");
    // A ninth character stays with a "." and is refused without.
    QZConditionRangeField *strike = form->rangeField(State::StrikePrice * 2);
    strike->setFocus();
    QTest::keyClicks(strike, "12345678");
    QTest::keyClicks(strike, "9");
    EXPECT_EQ(strike->text(), "12345678");
    strike->setText(QString());
    QTest::keyClicks(strike, "1234567.8");
    EXPECT_EQ(strike->text(), "1234567.8");
    // No time has passed since the premium was typed, so one advance covers both fields. The last
    // query carries all three values, including the "1.5" that survived the refused edits.
    m_scheduler.advance(Rules::kTypingPauseMs);
    EXPECT_EQ(posted.back().value("minStrikePrice"), "1234567.8");
    EXPECT_EQ(posted.back().value("minPremium"), "-1");
    EXPECT_EQ(posted.back().value("minLastPrice"), "1.5");
}

TEST_F(QZWarrantFormWidgetTest, TogglesResetAndMenusShowOnTheForm)
{
    auto form = makeForm();
    // A row counts as disabled only when both fields, the caption and the separator show it, so a
    // half-updated row fails.
    const auto disabledRow = [&](int row) {
        return !form->rangeField(row * 2)->isEnabled() && !form->rangeField(row * 2 + 1)->isEnabled()
               && form->rowCaption(row)->colorKey() == "kTheme_t_inenable"
               && form->rowSeparator(row)->colorKey() == "kTheme_t_inenable";
    };
    // At start every type is on: the four optional rows are off.
    for (int row : {State::Leverage, State::RecoveryPrice, State::RecoveryPriceRate, State::ImpliedVolatility})
        EXPECT_TRUE(disabledRow(row)) << row + 1;
    // Bulls and bears go off, leaving types 0 and 1, sent as 1 and 2. That frees leverage, while
    // calls and puts still hold the recovery rows off.
    form->typeToggle(2)->click();
    form->typeToggle(3)->click();
    EXPECT_FALSE(disabledRow(State::Leverage));
    EXPECT_TRUE(disabledRow(State::RecoveryPrice));
    EXPECT_EQ(posted.back().value("warrantTypeList").toList(), (QVariantList{1, 2}));
    // The expiry menu: its entry, the box narrowed, one query.
    form->menuButtonAction(QZWarrantFormLogic::ExpireBox);
    QMenu *menu = form->boxMenu(QZWarrantFormLogic::ExpireBox);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form->dropBox(QZWarrantFormLogic::ExpireBox)->look().border, std::string("kTheme_f_high"));
    // Counted after the menu is open, so the difference is the query of the chosen entry alone.
    const qsizetype before = posted.size();
    // Index 2 in the menu is sent as dueDate 3.
    menu->actions().at(2)->trigger();
    menu->close();
    EXPECT_EQ(posted.size(), before + 1);
    EXPECT_EQ(posted.back().value("dueDate").toInt(), 3);
    EXPECT_EQ(form->dropBox(QZWarrantFormLogic::ExpireBox)->caption(), "1周-1个月");
    EXPECT_STREQ(form->dropBox(QZWarrantFormLogic::ExpireBox)->look().border, "kTheme_f_focus");
    // Opening it again ticks the entry chosen.
    form->menuButtonAction(QZWarrantFormLogic::ExpireBox);
    // menu is still the pointer from the first opening: the form has to keep the menu and update
    // its ticks.
    EXPECT_TRUE(menu->actions().at(2)->isChecked());
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    menu->close();
    // Reset: every type on, the rows off, the fields empty, the boxes "全部".
    form->rangeField(0)->setFocus();
    // Leaves an edit waiting in its pause, so the reset has to drop typed text that was never
    // queried.
    QTest::keyClicks(form->rangeField(0), "7");
    const int ratiosBefore = ratios;
    form->resetBtnClick();
    EXPECT_EQ(ratios, ratiosBefore + 1);
    for (int type = 0; type < 4; ++type)
        EXPECT_TRUE(form->typeToggle(type)->isChecked());
    for (int row : {State::Leverage, State::RecoveryPrice, State::RecoveryPriceRate, State::ImpliedVolatility})
        EXPECT_TRUE(disabledRow(row)) << row + 1;
    EXPECT_TRUE(form->rangeField(0)->text().isEmpty());
    EXPECT_EQ(form->dropBox(QZWarrantFormLogic::ExpireBox)->caption(), "全部");
    EXPECT_EQ(posted.back().value("warrantTypeList").toList(), (QVariantList{1, 2, 3, 4}));
    EXPECT_EQ(posted.back().value("minLastPrice"), "");
    // The sort-jump to the bulls: the rows show as the query reads them.
    form->reloadDataSortedBy("highAndLowLimited", "0", "0", "1", "0", 1);
    EXPECT_FALSE(disabledRow(State::RecoveryPrice));
    EXPECT_TRUE(disabledRow(State::Leverage));
    EXPECT_EQ(posted.back().value("warrantTypeList").toList(), (QVariantList{3}));
}

TEST_F(QZWarrantFormWidgetTest, TheContentIsNeverLowerThanItsRows)
{
    auto form = makeForm();
    // Shrinks the form so that the content has to hold its own minimum instead of following the
    // form's height.
    form->resize(1200, 400);
    QApplication::processEvents();
    EXPECT_GE(form->clipBgView()->height(), QZWarrantStrategy::kMinContentHeight);
    EXPECT_EQ(form->clipBgView()->width(), QZWarrantStrategy::kContentWidth);
    // The last row fits.
    EXPECT_LE(form->rangeField(Rules::kFieldCount - 1)->geometry().bottom(), form->clipBgView()->height());
}

} // namespace
