/*
 * Runs the compound record editor without a window. An opener finds where a record lives in the
 * plan and passes a session to a scripted view, whose lambda plays the user: it reads rows, types,
 * picks and confirms or cancels. A change of kind ends one showing and starts another, so the
 * lambda also gets the showing's number. Messages land in the scripted prompter, which is not
 * handed to the opener and so must exist, with its answers queued in order, before the opening
 * call. Afterwards the tests compare plan fields, grid cells and shown messages.
 */
#include <gtest/gtest.h>

#include "records/RecordEditorSession.h"

#include "RecordPlanFixture.h"
#include "platform/ScriptedPrompter.h"
#include "records/AddressDialogOpener.h"
#include "records/CompoundRecord.h"
#include "records/EngineerList.h"

namespace {

// Twenty-six items, one for each row of a person's record, and the marker as the twenty-seventh.
// Item 0 is the position picked in row 0, item 10 the check box (0 is off), and item 11 the choice
// in row 11, where 0 is a person and 1 a legal entity.
const QString DefaultRecord = "13'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''Its new version";

TEST(RecordEditorSession, EmptyPartsRowOpensOnDefaultRecordAndWritesIt) {
    RecordPlanFixture f;
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.числоСтрок(), 26);
        EXPECT_EQ(s.колонок(), 2);
        EXPECT_EQ(s.рядовПервойКолонки(), 14);
        for (int i = 0; i < 26; ++i)
            EXPECT_EQ(s.строка(i).колонка, i <= 14 ? 0 : 1) << i;
        EXPECT_EQ(s.значение(0), "Иные ограничения (обременения) прав");
        EXPECT_EQ(s.значение(1), "022099000000");
        EXPECT_EQ(s.значение(2), "Не зарегистрировано");
        EXPECT_EQ(s.значение(11), "Физическое лицо");
        // The default record has item 10 at 0, and with the check box off row 12 is locked.
        // personRecord() sets the item to 1 and the same row opens.
        EXPECT_FALSE(s.строка(12).доступна);
        EXPECT_FALSE(s.изменена());
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    ASSERT_TRUE(opener.открытьСтрокуЧастей(f.parts, 1));
    EXPECT_EQ(view.showings, 1);
    EXPECT_EQ(view.captions[0], "Сведения об ограничении вещных прав (физ.лицо)");
    // Showing the default does not count as a change, yet confirming writes it to the cell. The
    // print text takes rows 0 to 2 and leaves out the form shown in row 11.
    EXPECT_EQ(f.cell(1, f.partsRecordColumn), DefaultRecord);
    EXPECT_EQ(f.cell(1, f.partsTextColumn), "Иные ограничения (обременения) прав, 022099000000, Не зарегистрировано");
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(RecordEditorSession, EngineerWrittenIntoTitleSheetAndList) {
    RecordPlanFixture f;
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.числоСтрок(), 14);
        EXPECT_EQ(s.заголовок(), "Кадастровый инженер ");
        EXPECT_EQ(s.значение(0), "Физическое лицо");
        // Indexed by row; the first two entries are fillers, because row 0 holds the kind and row
        // 1 the list of saved engineers.
        const QStringList values = {"", "", "Surname", "Name", "", "77-01-123", "+7 900", "Москва",
                                    "a@b.ru", "", "", "12345678901", "СРО", ""};
        for (int i = 2; i < 14; ++i)
            s.ввестиТекст(i, values[i]);
        EXPECT_TRUE(s.изменена());
        EXPECT_EQ(s.заголовок(), "Кадастровый инженер  *");
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    ASSERT_TRUE(opener.открытьИнженера());
    EXPECT_EQ(f.field("КИФИО"), "Surname Name");
    EXPECT_EQ(f.field("КИАттестат"), "77-01-123");
    EXPECT_EQ(f.field("КИФСНИЛС"), "12345678901");
    // From row 2 on, item n comes from row n. Items 0 and 1 hold the kind's letter and name, so
    // the list in row 1 leaves no trace in the record.
    const QString record = "Ф'Физическое лицо'Surname'Name''77-01-123'+7 900'Москва'a@b.ru'''12345678901'СРО'";
    EXPECT_EQ(f.field("ТЛСведИн"), record);
    EXPECT_TRUE(f.plan.ПланИзменен());
    СписокИнженеров list;
    СостояниеКомбо combo;
    list.загрузить(combo, 1);
    ASSERT_EQ(list.записи().size(), 1);
    // Confirming also appends the record to the saved list, where it carries one more apostrophe
    // than in the plan.
    EXPECT_EQ(list.записи()[0], record + "'");
}

TEST(RecordEditorSession, EngineerChecks) {
    struct Case {
        int version;
        int kind;
        QString certificate;  // the last row at 8, row 13 at 6
        int expectedMessages;
        QString firstMessageStart;
    };
    // A certificate without its last number, or with one digit in the first group, is refused;
    // 77-01-1 passes, so one digit at the end is enough. The label quoted in the message differs
    // between generations 8 and 6.
    const Case cases[] = {
        {8, 0, "77-01-", 1, "Необходимо обязательно заполнить поле \"№ квалификационного аттестата (XX-XX-N)\" в формате"},
        {8, 0, "7-01-123", 1, "Необходимо обязательно заполнить поле \"№ квалификационного аттестата"},
        {6, 0, "77-01-", 1, "Необходимо обязательно заполнить поле \"! № квалификационного аттестата (XX-XX-N)\" в формате"},
        {8, 0, "77-01-1", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate.toStdString());
        RecordPlanFixture f(c.version);
        ScriptedPrompter prompts;
        bool closed = true;
        ScriptedView view([&](RecordEditorSession& s, int) {
            // Filler text gets the required rows past their check, then rows 9 and 10 are emptied
            // together so that the legal entity pair does not interfere. What is left to fail is
            // the certificate in row 13.
            for (int i = 2; i < 13; ++i)
                s.ввестиТекст(i, "x");
            s.ввестиТекст(9, "");
            s.ввестиТекст(10, "");
            s.ввестиТекст(13, c.certificate);
            closed = s.подтвердить();
            if (!closed) {
                EXPECT_EQ(s.строкаФокуса(), 13);
            }
        });
        RecordEditorOpener opener(f.plan, f.descriptions, view);
        opener.открытьИнженера();
        ASSERT_EQ(prompts.shown().size(), c.expectedMessages);
        EXPECT_EQ(closed, c.expectedMessages == 0);
        if (c.expectedMessages) {
            EXPECT_TRUE(prompts.shown()[0].text.startsWith(c.firstMessageStart)) << prompts.shown()[0].text.toStdString();
            EXPECT_TRUE(f.field("ТЛСведИн").isEmpty());
        }
    }
}

// A refusal shows a message, moves the focus to the row to correct and leaves the session usable,
// so one showing walks through several attempts. Row 13 stays empty throughout and the last
// confirmation succeeds: generation 8 checks a certificate's form but does not demand one.
TEST(RecordEditorSession, RequiredRowsAndLegalEntityPair) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_FALSE(s.подтвердить());
        EXPECT_EQ(prompts.shown().last().text, "Необходимо обязательно заполнить поле \"! Фамилия\".");
        EXPECT_EQ(s.строкаФокуса(), 2);
        for (int i = 2; i < 13; ++i)
            s.ввестиТекст(i, "x");
        // Required rows are tested without surrounding blanks, so three spaces count as empty. The
        // pair check below is looser: one space in row 9 counts as a name and makes row 10
        // required.
        s.ввестиТекст(2, "   ");
        EXPECT_FALSE(s.подтвердить());
        EXPECT_EQ(s.строкаФокуса(), 2);
        s.ввестиТекст(2, "x");
        s.ввестиТекст(9, " ");
        s.ввестиТекст(10, "");
        EXPECT_FALSE(s.подтвердить());
        EXPECT_EQ(prompts.shown().last().text,
                  "Если заполнено поле \"Наименование юридического лица\", необходимо обязательно заполнить поле "
                  "\"Адрес местонахождения юридического лица\".");
        EXPECT_EQ(s.строкаФокуса(), 10);
        s.ввестиТекст(10, "Адрес");
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьИнженера();
    EXPECT_EQ(f.field("КИЮрЛицо"), " , Адрес");  // a blank counts as filled
}

// An untouched form is confirmed here without a message, and the record is written with empty
// items after the kind.
TEST(RecordEditorSession, GenerationThreeChecksNothing) {
    RecordPlanFixture f(3);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.числоСтрок(), 11);
        EXPECT_EQ(s.колонок(), 1);
        EXPECT_EQ(s.строка(8).ряд, 8);
        EXPECT_EQ(s.строка(9).ряд, 10);  // the multi-line row takes two row heights
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьИнженера();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(f.field("ТЛСведИн"), "Ф'Физическое лицо'''''''''");
}

// Confirming a legal entity at generation 8 asks first. Yes sends the user back to row 0, so
// подтвердить() is false; No keeps the legal entity and writes the record unchanged. The two
// queued answers serve the two attempts in that order.
TEST(RecordEditorSession, LegalEngineerAtGenerationEightAsksFirst) {
    RecordPlanFixture f(8);
    f.plan.setValue(f.engineer, "Ю'Юридическое лицо'ООО Ромашка'1'2'3'4'5'6'7'8'9");
    ScriptedPrompter prompts;
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No);
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.вид(), 1);
        EXPECT_EQ(s.значение(2), "ООО Ромашка");
        EXPECT_FALSE(s.подтвердить());
        EXPECT_EQ(s.строкаФокуса(), 0);
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьИнженера();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("В версии 08 XML-схемы межевого плана не предусмотрено"));
    EXPECT_TRUE(prompts.shown()[0].text.contains("\r\nДля корректной выгрузки"));
    EXPECT_EQ(prompts.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(f.field("ТЛСведИн"), "Ю'Юридическое лицо'ООО Ромашка'1'2'3'4'5'6'7'8'9");
}

// The record has to be in the list before the opener runs, since row 1 already offers it when the
// form is shown. Picking asks first; after Yes, item n lands in row n, so the fourteenth item, 9,
// appears in row 13.
TEST(RecordEditorSession, EngineerFilledFromList) {
    ASSERT_TRUE(СписокИнженеров::добавить("Ф'Физическое лицо'Петров'Пётр'Петрович'1'2'3'4'5'6'7'8'9", 8));
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    prompts.answer(Answer::Yes);
    ScriptedView view([&](RecordEditorSession& s, int) {
        ASSERT_EQ(s.строка(1).комбо.число(), 1);
        EXPECT_EQ(s.строка(1).комбо.пункты[0].текст, "Петров Пётр Петрович");
        s.выбратьВСписке(1, 0);
        EXPECT_EQ(s.значение(2), "Петров");
        EXPECT_EQ(s.значение(13), "9");
        EXPECT_TRUE(s.изменена());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьИнженера();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Заполнить данные о кадастровом инженере \"Петров Пётр Петрович\"?");
}

// Each pick in row 0 sets the code in row 1. The record keeps the position, not the name: position
// 10 gives code 022009000000 and a record beginning with 10.
TEST(RecordEditorSession, RegistryCodesFollowPicks) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        s.выбратьВСписке(0, 11);
        EXPECT_EQ(s.значение(0), "Доверительное управление");
        EXPECT_EQ(s.значение(1), "022010000000");
        EXPECT_TRUE(s.изменена());
        s.выбратьВСписке(0, 10);
        EXPECT_EQ(s.значение(1), "022009000000");
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 2);
    EXPECT_TRUE(f.cell(2, f.partsRecordColumn).startsWith("10'022009000000'"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(RecordEditorSession, CodesOfLegalFormsAndSubjectTypes) {
    struct Case {
        int version;
        int subkind;
        int position;
        QString code;
    };
    const Case cases[] = {{8, 1, 0, "809000000039"}, {2, 1, 0, "009001000000"}, {3, 2, 18, "007004004000"},
                          {8, 2, 5, "007001001004"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        RecordPlanFixture f(c.version);
        QStringList items = СоставнаяЗапись::Разбить(DefaultRecord);
        // Item 11 selects the layout when the record is loaded: a record field opens as kind 5
        // plus this item, a parts row as kind 2 plus it.
        items[11] = QString::number(c.subkind);
        f.plan.setValue(f.detail, СоставнаяЗапись::Соединить(items));
        ScriptedPrompter prompts;
        ScriptedView view([&](RecordEditorSession& s, int) {
            EXPECT_EQ(s.вид(), 5 + c.subkind);
            // The codes depend on the generation as well as the position: position 0 for kind 6
            // gives 809000000039 at generation 8 but 009001000000 at generation 2.
            s.выбратьВСписке(13, c.position);
            EXPECT_EQ(s.значение(14), c.code);
        });
        RecordEditorOpener opener(f.plan, f.descriptions, view);
        opener.открытьПолеЗаписи(f.detail);
    }
}

TEST(RecordEditorSession, GenerationTwoDefaultShowsOtherRestrictions) {
    RecordPlanFixture f(2);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.вид(), 5);
        EXPECT_EQ(s.значение(0), "Иные ограничения (обременения) прав");
        EXPECT_EQ(s.значение(1), "022099000000");
        EXPECT_EQ(s.заголовок(), "Сведения об ограничениях (обременениях) вещных прав (физ.лицо)");
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    EXPECT_TRUE(f.plan.value(f.detail).isEmpty());  // the default is not written until confirmed
}

// The default record with the check box switched on, which unlocks the person's rows, and three of
// them filled. Items are replaced in place, so the count of 27 and the marker at the end stay.
QString personRecord() {
    QStringList items = СоставнаяЗапись::Разбить(DefaultRecord);
    items[10] = "1";
    items[12] = "Иванов";
    items[13] = "Иван";
    items[20] = "В браке";
    return СоставнаяЗапись::Соединить(items);
}

// Answering No to clearing leaves the items where they are: row 12 holds the surname in kind 5 and
// shows the same text in kind 6, whatever that row asks for there. The change survives into the
// second showing, which starts with the star already in its caption.
TEST(RecordEditorSession, KindChangeKeepsItemsByPosition) {
    RecordPlanFixture f(8);
    f.plan.setValue(f.detail, personRecord());
    f.plan.setValue(f.detailText, "old text");
    ScriptedPrompter prompts;
    prompts.answer(Answer::No);
    ScriptedView view([&](RecordEditorSession& s, int showing) {
        if (showing == 0) {
            EXPECT_EQ(s.значение(12), "Иванов");
            EXPECT_TRUE(s.строка(12).доступна);
            s.выбратьВСписке(11, 1);
            EXPECT_TRUE(s.переоткрыть());
            return;
        }
        EXPECT_EQ(s.вид(), 6);
        EXPECT_EQ(s.значение(11), "Юридическое лицо");
        EXPECT_EQ(s.значение(12), "Иванов");
        EXPECT_TRUE(s.заголовок().endsWith(" *"));
        EXPECT_TRUE(s.изменена());
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(view.kinds, (QList<int>{5, 6}));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Необходимо для смены формы ОПФ очистить заполненные данные?"));
    const QStringList written = СоставнаяЗапись::Разбить(f.plan.value(f.detail));
    EXPECT_EQ(written.size(), 27);  // kind 6 at section "0": 26 key entries and the marker
    EXPECT_EQ(written[11], "1");
    EXPECT_EQ(written[12], "Иванов");
}

// Cancelling the question does not continue the current showing: the form is shown once more,
// again as kind 5 and with the old choice back in row 11.
TEST(RecordEditorSession, CancelledKindChangeKeepsPreviousKind) {
    RecordPlanFixture f(8);
    f.plan.setValue(f.detail, personRecord());
    ScriptedPrompter prompts;
    prompts.answer(Answer::Cancel);
    ScriptedView view([&](RecordEditorSession& s, int showing) {
        if (showing == 0) {
            s.выбратьВСписке(11, 2);
            return;
        }
        EXPECT_EQ(s.значение(11), "Физическое лицо");
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    EXPECT_EQ(view.kinds, (QList<int>{5, 5}));
    EXPECT_EQ(prompts.shown().size(), 1);
}

// Yes clears the data and the form is shown again. The final cancel must then restore the record
// and print text as they were before the first showing, not the cleared state the second one began
// with. Swapping the two queued answers would test another path.
TEST(RecordEditorSession, CancelAnsweredNoPutsBackThePlaceAsFirstFound) {
    RecordPlanFixture f(8);
    f.plan.setValue(f.detail, personRecord());
    f.plan.setValue(f.detailText, "old text");
    ScriptedPrompter prompts;
    prompts.answer(Answer::Yes);  // clear the data for the change of form
    prompts.answer(Answer::No);   // do not save on Отмена
    ScriptedView view([&](RecordEditorSession& s, int showing) {
        if (showing == 0) {
            s.выбратьВСписке(11, 1);
            return;
        }
        EXPECT_TRUE(s.значение(12).isEmpty());
        EXPECT_TRUE(s.отменить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    EXPECT_EQ(prompts.shown().last().text, "Сохранить изменения?");
    EXPECT_EQ(f.plan.value(f.detail), personRecord());
    EXPECT_EQ(f.plan.value(f.detailText), "old text");
}

// The same path for a row that had no record. Restoring means two empty cells: neither the default
// record shown on opening nor the text typed in either showing may stay.
TEST(RecordEditorSession, CancelAnsweredNoLeavesAnEmptyRowEmpty) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    prompts.answer(Answer::No);   // keep the data for the change of form
    prompts.answer(Answer::No);   // do not save on Отмена
    ScriptedView view([&](RecordEditorSession& s, int showing) {
        s.ввестиТекст(2, "Сервитут на проход");
        if (showing == 0)
            s.выбратьВСписке(11, 2);
        else
            EXPECT_TRUE(s.отменить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 1);
    EXPECT_EQ(view.kinds, (QList<int>{2, 4}));
    EXPECT_TRUE(f.cell(1, f.partsRecordColumn).isEmpty());
    EXPECT_TRUE(f.cell(1, f.partsTextColumn).isEmpty());
}

// From the old layout to the new one, item 0 stays the position, item 2 is read despite its blanks
// and decides the kind, 2 + 1 = 3, and item 3 moves to row 12.
TEST(RecordEditorSession, OldRecordConvertedAndWrittenBackOnLoading) {
    RecordPlanFixture f(8);
    QStringList old;
    for (int i = 0; i < 16; ++i)
        old.append(QStringLiteral("o%1").arg(i));
    old[0] = "3";
    old[2] = " 1 ";
    f.plan.grid(f.parts)->setText(1, f.partsRecordColumn, old.join("'"));
    f.plan.grid(f.parts)->setText(1, f.partsTextColumn, "text");
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.вид(), 3);
        EXPECT_EQ(s.значение(0), "Арест");
        EXPECT_EQ(s.значение(1), "022002000000");
        EXPECT_EQ(s.значение(12), "o3");
        EXPECT_TRUE(s.отменить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 1);
    // The converted record stays in the cell although the session was cancelled, because loading
    // has already written it back.
    const QStringList stored = СоставнаяЗапись::Разбить(f.cell(1, f.partsRecordColumn));
    EXPECT_EQ(stored.size(), 27);
    EXPECT_EQ(stored.last(), "Its new version");
}

TEST(RecordEditorSession, BadRecordsOpenWithoutCrash) {
    // Two items with text as the position, three items with an unlisted position, fifty empty
    // items, and text as the position in a record that does carry the marker. Each opens with the
    // same entry in row 0 and is confirmed into a record ending in the marker.
    const QString records[] = {"abc'x", "99'1'2", QString(49, u'\''), "abc" + QString(30, u'\'') + "Its new version"};
    for (const QString& record : records) {
        SCOPED_TRACE(record.toStdString());
        RecordPlanFixture f(8);
        f.plan.setValue(f.detail, record);
        ScriptedPrompter prompts;
        ScriptedView view([&](RecordEditorSession& s, int) {
            EXPECT_EQ(s.числоСтрок(), s.вид() == 7 ? 22 : 26);
            EXPECT_EQ(s.значение(0), "Сервитут");
            EXPECT_TRUE(s.подтвердить());
        });
        RecordEditorOpener opener(f.plan, f.descriptions, view);
        opener.открытьПолеЗаписи(f.detail);
        EXPECT_TRUE(f.plan.value(f.detail).endsWith("'Its new version"));
    }
}

TEST(RecordEditorSession, DateCheck) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        // 31 February is refused: the text is trimmed and the focus goes back to its row. A valid
        // date passes and keeps its blanks as typed.
        s.ввестиТекст(3, " 31.02.2020 ");
        EXPECT_FALSE(s.покинутьТекст(3));
        EXPECT_EQ(s.значение(3), "31.02.2020");
        EXPECT_EQ(s.строкаФокуса(), 3);
        s.ввестиТекст(4, " 01.03.2020 ");
        EXPECT_TRUE(s.покинутьТекст(4));
        EXPECT_EQ(s.значение(4), " 01.03.2020 ");
        // The apostrophe separates the items of a record, so leaving the row turns it into a
        // double quote; otherwise this name would split in two and shift the items after it.
        s.ввестиТекст(5, "O'Brien");
        EXPECT_TRUE(s.покинутьТекст(5));
        EXPECT_EQ(s.значение(5), "O\"Brien");
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Введите дату. Здесь можно вводить только дату (например, 01.01.2012)!");
}

TEST(RecordEditorSession, EnterMovesOverTheCheckBox) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        // While the check box in row 10 is off, Enter in row 9 stays in place. Once it is on, the
        // step goes over the box to row 11. The last row, 25, leads to the OK button.
        EXPECT_EQ(s.следующееПоле(9), RecordEditorSession::ОстатьсяНаМесте);
        s.задатьФлажок(10, true);
        EXPECT_EQ(s.следующееПоле(9), 11);
        EXPECT_EQ(s.следующееПоле(25), RecordEditorSession::КнопкаОК);
        EXPECT_EQ(s.следующееПоле(2), 3);
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 1);
}

// Yes to saving runs the confirmation, which fails because required rows such as the surname are
// empty. The window then has to stay open with the changes kept. The two messages are the question
// and the refusal.
TEST(RecordEditorSession, CloseBoxWithRefusedRecordStaysOpen) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    prompts.answer(Answer::Yes);
    ScriptedView view([&](RecordEditorSession& s, int) {
        s.ввестиТекст(4, "Отчество");
        EXPECT_FALSE(s.закрытьОкно());
        EXPECT_TRUE(s.изменена());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьИнженера();
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(f.field("ТЛСведИн").isEmpty());
}

TEST(RecordEditorSession, ClearEmptiesThePlace) {
    RecordPlanFixture f(8);
    f.plan.setValue(f.detail, personRecord());
    f.plan.setValue(f.detailText, "text");
    ScriptedPrompter prompts;
    prompts.answer(Answer::Yes);
    ScriptedView view([&](RecordEditorSession& s, int) { EXPECT_TRUE(s.очистить()); });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    EXPECT_TRUE(f.plan.value(f.detail).isEmpty());
    EXPECT_TRUE(f.plan.value(f.detailText).isEmpty());
    EXPECT_EQ(prompts.shown()[0].text, "Вы хотите очистить все данные и закрыть форму?");
}

// Returns one fixed result and keeps the arguments it was called with. The text ends in a comma
// and a blank, which the session has to strip before showing it; the second string is the same
// address as separate items.
class FakeAddressOpener final : public AddressDialogOpener {
public:
    std::optional<Результат> открыть(const QString& source, const QString& owner) override {
        sources.append(source);
        owners.append(owner);
        return Результат{"Москва г, Тверская ул, 12 д, ", "'''Москва г''''Тверская ул'12 д''''''''"};
    }
    QStringList sources;
    QStringList owners;
};

TEST(RecordEditorSession, AddressRowThroughTheAddressDialog) {
    RecordPlanFixture f(8);
    QStringList items = СоставнаяЗапись::Разбить(personRecord());
    items[17] = "г. Москва, ул. Тверская";
    f.plan.setValue(f.detail, СоставнаяЗапись::Соединить(items));
    ScriptedPrompter prompts;
    FakeAddressOpener addresses;
    ScriptedView view([&](RecordEditorSession& s, int) {
        EXPECT_EQ(s.значение(17), "г. Москва, ул. Тверская");
        s.изменитьАдрес(17);
        EXPECT_EQ(s.значение(17), "Москва г, Тверская ул, 12 д");
        EXPECT_TRUE(s.изменена());
        EXPECT_TRUE(s.подтвердить());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.setAddressOpener(&addresses);
    opener.открытьПолеЗаписи(f.detail);
    // An address kept as plain text is split at its commas and passed to the dialog as items, each
    // followed by an apostrophe.
    EXPECT_EQ(addresses.sources, QStringList{"г. Москва'ул. Тверская'"});
    const QStringList written = СоставнаяЗапись::Разбить(f.plan.value(f.detail));
    // The address is itself a list of items. Its apostrophes are stored as a backslash and a
    // slash, so that splitting the outer record still finds it whole in item 17.
    EXPECT_EQ(written[17], QString("'''Москва г''''Тверская ул'12 д''''''''").replace("'", "\\/"));
}

TEST(RecordEditorSession, AddressDialogNotAvailableYet) {
    RecordPlanFixture f(8);
    QStringList items = СоставнаяЗапись::Разбить(personRecord());
    f.plan.setValue(f.detail, СоставнаяЗапись::Соединить(items));
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        s.изменитьАдрес(17);
        EXPECT_FALSE(s.изменена());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьПолеЗаписи(f.detail);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, АдресНедоступен);
}

TEST(RecordEditorSession, TypingMarksOnceAndComboAutocompletes) {
    RecordPlanFixture f(8);
    ScriptedPrompter prompts;
    ScriptedView view([&](RecordEditorSession& s, int) {
        s.ввестиТекст(5, "a");
        s.ввестиТекст(5, "ab");
        EXPECT_EQ(s.заголовок().count('*'), 1);
        // The lower-case letter is completed to an entry regardless of case, and the code in row 1
        // follows as with a pick. Text matching no entry, as further down, is emptied when the row
        // is left.
        s.ввестиВСписок(0, "а");
        EXPECT_EQ(s.значение(0), "Арест");
        EXPECT_EQ(s.значение(1), "022002000000");
        s.ввестиВСписок(0, "Ипотека");
        EXPECT_EQ(s.значение(1), "022007000000");
        s.ввестиВСписок(0, "zzz");
        s.покинутьСписок(0);
        EXPECT_TRUE(s.значение(0).isEmpty());
    });
    RecordEditorOpener opener(f.plan, f.descriptions, view);
    opener.открытьСтрокуЧастей(f.parts, 1);
}

// Built without the opener so that the place can carry a section code outside 0 to 3. Kind 6 then
// has 25 empty keys, one for each row, and the record gets 25 items and the marker; at section 0
// it is 26 and the marker.
TEST(RecordEditorSession, UnknownSectionCodeStillKeepsOneItemPerRow) {
    RecordPlanFixture f(8);
    RecordEditorSession::Исходное original;
    МестоЗаписи place;
    place.вид = 6;
    place.подвид = 1;
    place.кодРаздела = "7";
    place.поле = f.detail;
    place.полеТекста = f.detailText;
    RecordEditorSession s(f.plan, f.descriptions, place, original, false);
    s.загрузить();
    EXPECT_EQ(СоставнаяЗапись::Разбить(s.собратьЗапись()).size(), 26);
}

}  // namespace

namespace {

TEST(RecordEditorSession, PartsTableWithoutPrintColumnIsNoPlaceOfRecords) {
    // The generations whose parts rows hold sub-documents have no print column: the record
    // editor must not write a compound record into the sub-document's XML cell.
    FixtureDescriptions descriptions;
    PlanDocument plan;
    const int parts = descriptions.addField(4, "ОУСведенияОЧастях", "Таблица", "Части", "3");
    descriptions.addColumns("ОУСведенияОЧастях", {{.key = "ОУХарЧасти", .editor = "20"}, {.key = "ОУXML", .width = "0"}});
    plan.createGrid(parts, 3, 3);
    plan.grid(parts)->setText(1, 2, "<Encumbrance/>");
    ScriptedPrompter prompts;
    ScriptedView view([](RecordEditorSession&, int) {});
    RecordEditorOpener opener(plan, descriptions, view);
    EXPECT_FALSE(RecordEditorOpener::местоЗаписи(descriptions, parts));
    EXPECT_FALSE(opener.открытьСтрокуЧастей(parts, 1));
    EXPECT_EQ(view.showings, 0);
    EXPECT_EQ(plan.grid(parts)->text(1, 2), "<Encumbrance/>");
    // The fixture supplies the opposite case: its parts table, engineer field and record field are
    // places of records. The field with the print text is not one, as it is filled along with its
    // record.
    RecordPlanFixture f;
    EXPECT_TRUE(RecordEditorOpener::местоЗаписи(f.descriptions, f.parts));
    EXPECT_TRUE(RecordEditorOpener::местоЗаписи(f.descriptions, f.engineer));
    EXPECT_TRUE(RecordEditorOpener::местоЗаписи(f.descriptions, f.detail));
    EXPECT_FALSE(RecordEditorOpener::местоЗаписи(f.descriptions, f.detailText));
}

}  // namespace
