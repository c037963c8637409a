/*
 * Runs the update notice's rules from the received bytes to the stored values. Each row gives a
 * notice body, the installed version with the day and parity, and the two stored values
 * beforehand. The test writes those values, reads the store back, evaluates the notice, stores the
 * decision, and then compares both the lines to show and the two values left behind. Rows name
 * only what differs from a default run that shows nothing and changes nothing, so a row with no
 * expectations asserts that the notice has no effect.
 */
#include "update/NoticeFixture.h"

#include "common/ScopedXdg.h"
#include "update/NoticeEvaluation.h"

#include <memory>
#include <optional>

namespace {

/// One notice as it arrives, the run it meets, and what is to come of it.
struct Case {
    // The defaults describe a run on day 2 with 18.1.4 installed, empty earlier values and nothing
    // shown. An unset `shown` means no dialog, while a set but empty list means a dialog without
    // lines.
    QByteArray body{};
    NoticeContext context{"18.1.4", 2, Parity::Odd};
    RegValue versionBefore{};
    RegValue flagBefore{};
    std::optional<QStringList> shown{};
    std::optional<RegValue> versionAfter{}; ///< Nothing: as before.
    std::optional<RegValue> flagAfter{};    ///< Nothing: as before.
};

NoticeContext Run(int day, Parity parity) {
    return NoticeContext{"18.1.4", day, parity};
}

} // namespace

// Lets a Case travel through the QVariant behind addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Case)

/// The notice's rules on every kind of notice and every earlier choice of the user: what is shown and
/// what the store keeps afterwards.
class NoticeEvaluationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, so each row gets its own ScopedXdg. Put writes
    // nothing for an absent value, so a value left by an earlier row would otherwise count as this
    // row's.
    void init() { m_xdg = std::make_unique<ScopedXdg>(); }
    void cleanup() { m_xdg.reset(); }

    void noticeRules_data();
    void noticeRules();

private:
    std::unique_ptr<ScopedXdg> m_xdg;
};

void NoticeEvaluationTest::noticeRules_data() {
    QTest::addColumn<Case>("notice");

    // As an expectation, `none` demands that the value is absent afterwards. Leaving the
    // expectation out demands that it is unchanged, which is not the same when a value was there
    // before.
    const RegValue none;
    const RegValue v9 = RegValue::sz("18.1.9");
    const RegValue v8 = RegValue::sz("18.1.8");
    const RegValue declined = RegValue::dword(1);

    // What makes a notice.
    QTest::newRow("a newer notice") << Case{.body = (Notice()), .shown = kShown, .versionAfter = v9};
    // The marker, a newer version and a separator are all present, yet four lines are too few: the
    // notice is neither shown nor stored.
    QTest::newRow("exactly four lines") << Case{.body = ("@\r\n18.1.9\r\n\r\n===\r\n")};
    // Trimming does not remove these three bytes, so the first line is not the bare marker.
    QTest::newRow("a byte order mark before the marker") << Case{.body = ("\xef\xbb\xbf" + Notice())};
    // mid(1) drops the fixture's own "@" and keeps the rest, so the row can write the first line
    // its own way.
    QTest::newRow("the marker among blanks and a tab")
        << Case{.body = (" \t@  " + Notice().mid(1)), .shown = kShown, .versionAfter = v9};
    QTest::newRow("another marker") << Case{.body = ("@@" + Notice().mid(1))};
    QTest::newRow("an error page") << Case{
        .body = QByteArray(
            "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body>\r\n<h1>Not Found</h1>\r\n"
            "</body>\r\n</html>\r\n")};
    // The NUL stands at the start of the fifth line and ends the text there. Four lines remain,
    // which is too few, as above.
    QTest::newRow("a NUL before the fifth line")
        << Case{.body = (Notice().replace("free", QByteArray("\0free", 5)))};

    // The version.
    QTest::newRow("the installed version") << Case{.body = (Notice("18.1.4"))};
    // 19 is above 18, but 3 is below 4 and the notice is refused: a greater first field does not
    // settle the comparison alone.
    QTest::newRow("a greater first field with a smaller third") << Case{.body = (Notice("19.1.3"))};
    // The fields left are 18, 1 and 9, so the version counts as newer. What is stored is the text
    // as it came, with both dots.
    QTest::newRow("an empty field does not count")
        << Case{.body = (Notice("18..1.9")), .shown = kShown, .versionAfter = RegValue::sz("18..1.9")};
    QTest::newRow("two fields") << Case{.body = (Notice("18.9"))};
    QTest::newRow("a zero first field") << Case{.body = (Notice("0.1.9"))};
    QTest::newRow("a third field that is no number") << Case{.body = (Notice("18.1.9b"))};
    // The installed version needs three fields as well; without them even a valid notice has no
    // effect.
    QTest::newRow("an installed version of two fields")
        << Case{.body = (Notice()), .context = {"18.1", 2, Parity::Odd}};
    QTest::newRow("no installed version") << Case{.body = (Notice()), .context = {"", 2, Parity::Odd}};
    // The version is stored without its blanks. Otherwise a later notice with the same version but
    // other blanks would not match the stored one.
    QTest::newRow("blanks around both versions") << Case{.body = (Notice(" 18.1.9\t")),
                                                         .context = {" 18.1.4 ", 2, Parity::Odd},
                                                         .shown = kShown,
                                                         .versionAfter = v9};

    // The user's earlier choice.
    QTest::newRow("declined for this version")
        << Case{.body = (Notice()), .versionBefore = v9, .flagBefore = declined};
    // Having been shown once does not silence a notice; only the flag does, and only together with
    // the same stored version.
    QTest::newRow("shown before, not declined") << Case{
        .body = (Notice()), .versionBefore = v9, .shown = kShown, .versionAfter = v9, .flagAfter = none};
    // Showing the notice removes the flag even when it is 0, so what remains is an absent value
    // and not a zero.
    QTest::newRow("declined with 0 is not declined") << Case{.body = (Notice()),
                                                             .versionBefore = v9,
                                                             .flagBefore = RegValue::dword(0),
                                                             .shown = kShown,
                                                             .flagAfter = none};
    // The refusal belonged to 18.1.8. Storing 18.1.9 while keeping the flag would turn it into a
    // refusal of the new version, so the flag has to go in the same step.
    QTest::newRow("declined for an older version") << Case{.body = (Notice()),
                                                           .versionBefore = v8,
                                                           .flagBefore = declined,
                                                           .shown = kShown,
                                                           .versionAfter = v9,
                                                           .flagAfter = none};
    // 18.B.9 and 18.b.9 count as different versions, so the refusal does not carry over. The row
    // also shows that a middle field which is no number is accepted, unlike the third.
    QTest::newRow("the stored version compares case by case") << Case{.body = (Notice("18.B.9")),
                                                                      .versionBefore = RegValue::sz("18.b.9"),
                                                                      .flagBefore = declined,
                                                                      .shown = kShown,
                                                                      .versionAfter = RegValue::sz("18.B.9"),
                                                                      .flagAfter = none};
    // With no stored version the flag refers to nothing, so it does not hold the notice back and
    // is removed.
    QTest::newRow("a flag without a stored version") << Case{
        .body = (Notice()), .flagBefore = declined, .shown = kShown, .versionAfter = v9, .flagAfter = none};

    // "NO_SHOW=1".
    QTest::newRow("not to be shown") << Case{.body = (Notice("18.1.9", "NO_SHOW=1")),
                                             .versionBefore = v8,
                                             .flagBefore = declined,
                                             .versionAfter = v9,
                                             .flagAfter = none};
    // The third line is trimmed before it is compared. The notice stays hidden but its version is
    // still stored.
    QTest::newRow("not to be shown, among blanks")
        << Case{.body = (Notice("18.1.9", " NO_SHOW=1\t")), .versionAfter = v9};
    QTest::newRow("NO_SHOW=0 is shown")
        << Case{.body = (Notice("18.1.9", "NO_SHOW=0")), .shown = kShown, .versionAfter = v9};
    // 18.1.3 is older than the installed 18.1.4, and that ends the rules before NO_SHOW can
    // replace the stored version or clear the flag.
    QTest::newRow("an outdated notice not to be shown stores nothing")
        << Case{.body = (Notice("18.1.3", "NO_SHOW=1")), .versionBefore = v8, .flagBefore = declined};

    // The day rule.
    const QByteArray everyOtherDay = Notice("18.1.9", "", "SHOW_ODD_DAY=1");
    // The notice is held back when the day's parity equals the installation's: odd with day 1
    // here, even with day 30 below. Days 2 and 31 differ from theirs and show it. A day held back
    // stores nothing, so the notice can still appear on another day.
    QTest::newRow("every other day, odd installation, odd day")
        << Case{.body = (everyOtherDay), .context = Run(1, Parity::Odd)};
    QTest::newRow("every other day, odd installation, even day")
        << Case{.body = (everyOtherDay), .context = Run(2, Parity::Odd), .shown = kShown, .versionAfter = v9};
    QTest::newRow("every other day, even installation, even day")
        << Case{.body = (everyOtherDay), .context = Run(30, Parity::Even)};
    QTest::newRow("every other day, even installation, odd day") << Case{
        .body = (everyOtherDay), .context = Run(31, Parity::Even), .shown = kShown, .versionAfter = v9};
    // Day 1 with an odd installation would hold the notice back if its fourth line asked for the
    // day rule.
    QTest::newRow("without the day rule, any day")
        << Case{.body = (Notice()), .context = Run(1, Parity::Odd), .shown = kShown, .versionAfter = v9};
    // Without the day rule these earlier values would end as 18.1.9 and no flag, as for the older
    // version above. They stay untouched, so the rule stops everything that follows.
    QTest::newRow("the day rule comes before the version") << Case{
        .body = (everyOtherDay), .context = Run(1, Parity::Odd), .versionBefore = v8, .flagBefore = declined};

    // The text part.
    QTest::newRow("a separator with text around it")
        << Case{.body = (Notice("18.1.9", "", "", "before it ===== after it\r\nshown\r\n")),
                .shown = QStringList{"shown"},
                .versionAfter = v9};
    // Any line that contains "===" is a separator and is never shown itself. The second one does
    // not start the text again: "one" stays and "three" is added.
    QTest::newRow("a second separator")
        << Case{.body = (Notice("18.1.9", "", "", "===\r\none\r\n=== two ===\r\nthree")),
                .shown = QStringList{"one", "three"},
                .versionAfter = v9};
    QTest::newRow("an empty line in the middle")
        << Case{.body = (Notice("18.1.9", "", "", "===\r\none\r\n\r\nthree\r\n")),
                .shown = QStringList{"one", "", "three"},
                .versionAfter = v9};
    // The last two breaks leave an empty line at the end, and only that one is dropped; the row
    // above keeps an empty line between others.
    QTest::newRow("an empty last line is dropped")
        << Case{.body = (Notice("18.1.9", "", "", "===\r\none\r\n\r\n")),
                .shown = QStringList{"one"},
                .versionAfter = v9};
    // Lines are not trimmed before the check for an empty last line, so three blanks count as
    // content.
    QTest::newRow("a last line of blanks is shown")
        << Case{.body = (Notice("18.1.9", "", "", "===\r\none\r\n   ")),
                .shown = QStringList{"one", "   "},
                .versionAfter = v9};
    QTest::newRow("lines keep their blanks and tabs")
        << Case{.body = (Notice("18.1.9", "", "", "===\n  one\t\n\ttwo")),
                .shown = QStringList{"  one\t", "\ttwo"},
                .versionAfter = v9};
    // The result is a set but empty list, not an unset one: the notice counts as shown and its
    // version is stored.
    QTest::newRow("no separator: nothing to show, shown all the same") << Case{
        .body = (Notice("18.1.9", "", "", "just a line\r\n")), .shown = QStringList{}, .versionAfter = v9};
    // The search for a separator starts before the fifth line. Here it is the third, so the empty
    // fourth line becomes the first one shown.
    QTest::newRow("a separator among the first lines counts too")
        << Case{.body = ("@\r\n18.1.9\r\n===\r\n\r\nfirst shown\r\n"),
                .shown = QStringList{"", "first shown"},
                .versionAfter = v9};
    // The array is 21 bytes long and the NUL is its thirteenth. The started line "tw" is kept, and
    // "three" is lost with the rest.
    QTest::newRow("a NUL ends the text")
        << Case{.body = (Notice("18.1.9", "", "", QByteArray("===\r\none\r\ntw\0o\r\nthree", 21))),
                .shown = QStringList{"one", "tw"},
                .versionAfter = v9};
    // The last byte, 0x98, is undefined in the code page and has to come out as U+0098 without
    // spoiling the line.
    QTest::newRow("code page 1251 to the end")
        << Case{.body = (Notice("18.1.9", "", "", "===\r\n" + Cp("Ёлка, ў і «лапкі» №5") + "\x98")),
                .shown = QStringList{QStringLiteral("Ёлка, ў і «лапкі» №5\u0098")},
                .versionAfter = v9};

    // A stored value that cannot be read ends the rules where they stand.
    QTest::newRow("the stored version is a number")
        << Case{.body = (Notice()), .versionBefore = RegValue::dword(18), .flagBefore = declined};
    // The stored version matches, so the flag has to be read, and text is no number. The rules
    // stop there: nothing is shown and both values stay.
    QTest::newRow("the flag is text, for the stored version")
        << Case{.body = (Notice()), .versionBefore = v9, .flagBefore = RegValue::sz("1")};
    // With another stored version the flag's content does not matter, so its wrong type stops
    // nothing and it is removed like any other.
    QTest::newRow("the flag is text, for another version: never read")
        << Case{.body = (Notice()),
                .versionBefore = v8,
                .flagBefore = RegValue::sz("1"),
                .shown = kShown,
                .versionAfter = v9,
                .flagAfter = none};
}

void NoticeEvaluationTest::noticeRules() {
    QFETCH(Case, notice);

    // Both values must be in place before ReadNoticeStore runs, because EvaluateNotice works on
    // what that call returns and not on later changes.
    Put(kVersionValue, notice.versionBefore);
    Put(kFlagValue, notice.flagBefore);
    const NoticeDecision decision = EvaluateNotice(notice.body, notice.context, ReadNoticeStore());
    StoreNoticeDecision(decision);

    QCOMPARE(decision.show, notice.shown);
    // The description holds the type and the bytes in hexadecimal, so a number stored as text
    // would fail here, and a failure prints both sides readably.
    QCOMPARE(Describe(Stored(kVersionValue)), Describe(notice.versionAfter.value_or(notice.versionBefore)));
    QCOMPARE(Describe(Stored(kFlagValue)), Describe(notice.flagAfter.value_or(notice.flagBefore)));
}

QTEST_GUILESS_MAIN(NoticeEvaluationTest)
#include "NoticeEvaluation_test.moc"
