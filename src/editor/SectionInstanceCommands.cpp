/*
 * Adds, deletes, empties and inspects section instances for the section editor, and carries data
 * over to a newly added plot. An addition first passes its refusals, then marks an instance
 * present in the plan, has the engine build fields when the number is new, shows it and selects
 * the section's last tab. A deletion empties the shown instance and marks it absent, and unless it
 * was the last of a repeatable section, the tabs are renewed too. The commands keep no state of
 * their own and rely on the engine's selected tab and shown instance belonging together.
 */
#include <QStringList>

#include "app/Globals.h"
#include "editor/SectionInstanceCommands.h"

#include "app/NumberText.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "plan/FieldLists.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/NewPlan.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

const QString кНеДобавлен = QStringLiteral("Невозможно добавить раздел.");
const QString кНеУдален = QStringLiteral("Раздел не был удален.");

void warn(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

// Lowers РазделДобавляется on every way out of an addition.
struct AddingFlag {
    // Stores the caller's quiet value, so an interactive addition leaves the flag down. The way
    // out sets false rather than the earlier value.
    explicit AddingFlag(SectionEditorEngine& engine, bool quiet) : m_engine(engine) {
        m_engine.РазделДобавляется = quiet;
    }
    ~AddingFlag() { m_engine.РазделДобавляется = false; }
    SectionEditorEngine& m_engine;
};

}  // namespace

bool SectionInstanceCommands::ДобавитьРаздел(QString& name, bool quiet) {
    SectionEditorEngine& e = m_engine;
    PlanDocument& plan = e.plan();
    AddingFlag flag(e, quiet);

    // Quiet silences the message of this refusal alone; the two refusals with messages further
    // down speak in either mode.
    if (e.tabs().size() >= МаксВкладок) {
        if (!quiet)
            warn(QStringLiteral("Невозможно добавить раздел, т.к. это превысит максимально допустимое количество "
                                "разделов: 255."));
        return false;
    }
    const QString tag = e.текущийКлюч();
    // The section comes from the selected tab; a name passed in is neither changed nor used to
    // choose it.
    if (name.isEmpty())
        name = tag;
    const int s = m_engine.descriptions().номерРаздела(tag);
    if (s < 0 || tag.isEmpty())
        return false;
    if (!m_engine.descriptions().разделПовторяемый(s) && plan.ЭкземплярыРазделов(s, 1)) {
        statusSink().showStatus(кНеДобавлен);
        warn(QStringLiteral("Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном "
                            "экземпляре."));
        return false;
    }
    if (plan.ЧислоЭкземпляров(s) >= МаксЭкземпляров) {
        statusSink().showStatus(кНеДобавлен);
        warn(QStringLiteral("Невозможно добавить раздел, т.к. это превысит максимально допустимое количество "
                            "экземпляров раздела: ") +
             QString::number(МаксЭкземпляров) + QLatin1Char('.'));
        return false;
    }

    const int count = plan.ЧислоЭкземпляров(s);
    // Three cases follow. In a repeatable section with instances 1 and 2 present, found is true,
    // the count goes to 3 and instance 3 is marked present. A count of 0 becomes 1 and the tab's
    // instance is marked. With a count of 1 whose instance is absent, the count stays and that
    // instance is marked present again.
    bool found = false;
    for (int c = 1; c <= std::max(count, 1) && !found; ++c)
        found = plan.ЭкземплярыРазделов(s, c);
    if (count == 0 || found)
        plan.УстановитьЧислоЭкземпляров(s, m_engine.descriptions().разделПовторяемый(s) ? count + 1 : 1);
    const int newCount = plan.ЧислоЭкземпляров(s);
    const int tabInstance = e.текущийЭкземпляр();
    plan.УстановитьЭкземпляр(s, found ? newCount : tabInstance, true);

    // A new number needs fields, and ПостроитьРаздел takes the count as that number, so this has
    // to come after the count was raised. The instance on the page is taken off first.
    if (newCount > 1 && found) {
        ::ИдетПерестройкаВкладок = true;
        e.ПоказатьПоказанный();
        ::ИдетПерестройкаВкладок = false;
        e.ПостроитьРаздел(true, s);
    }
    // The build of the new instance ends with the user's value lists of the section, in
    // its highest instance; an instance made present again, whose fields and tab exist
    // already, takes them the same way. They belong to the program's plan alone.
    if (&plan == &currentPlan()) {
        EditorPlanEnvironment environment(e);
        ТаблицыПоУмолчаниюРаздела(environment, s, found ? newCount : std::max(tabInstance, 1));
        ОткрытьСписки(environment, true, s);
        if (e.view())
            e.view()->listsChanged();
    }

    e.ПоказанныйЭкземпляр = newCount == 1 && tabInstance > 0 ? tabInstance : newCount;
    // Laid out here and not left to the tab click, which does not happen when the instance already
    // has the selected tab.
    e.ПоказатьПоказанный();
    plan.УстановитьПланИзменен(true);
    statusSink().showStatus(QStringLiteral("Раздел был добавлен."));
    e.ПоказанныйЭкземпляр = newCount;
    const int last = e.последняяВкладкаРаздела(tag);
    if (last >= 0 && last != e.selectedTab())
        e.выбратьВкладкуКомандой(last);

    // Comes after the tab change, since the copy writes into the selected tab's instance.
    if (!quiet && tag == QStringLiteral("ОбразуемыеУчастки") && !e.ИмпортДобавляетРаздел)
        СкопироватьПостоянныеСведения(s);
    return true;
}

bool SectionInstanceCommands::УдалитьРаздел() {
    SectionEditorEngine& e = m_engine;
    PlanDocument& plan = e.plan();
    const int s = e.текущийРаздел();
    const int n = e.текущийЭкземпляр();
    if (s < 0)
        return false;
    if (!plan.ЭкземплярыРазделов(s, n)) {
        warn(QStringLiteral("Этот раздел можно только добавить, но нельзя удалить."));
        statusSink().showStatus(кНеУдален);
        return false;
    }
    // Stays down until a tab click raises it in TS1_Click, apart from one layout below.
    e.ВключатьОтсутствующиеЭкземпляры = false;
    const int count = plan.ЧислоЭкземпляров(s);
    bool other = false;
    for (int k = 1; k <= count && !other; ++k)
        other = k != n && plan.ЭкземплярыРазделов(s, k);
    const auto ask = [] {
        return prompter().message(QStringLiteral("Удалить текущий раздел?"), MessageButtons::YesNo,
                                  MessageIcon::Warning) == Answer::Yes;
    };
    const auto refuseObligatory = [] {
        warn(QStringLiteral("Этот раздел нельзя удалить, так как он является обязательным."));
        statusSink().showStatus(кНеУдален);
    };

    if (m_engine.descriptions().разделПовторяемый(s) && count >= 1 && !other) {
        // The last instance of a repeatable section: emptied and left absent on its tab. An
        // obligatory one is refused before anything is asked.
        if (m_engine.descriptions().разделВНовомПлане(s)) {
            refuseObligatory();
            return false;
        }
        if (!ask())
            return false;
        // The tab list is not rebuilt on this path, so the tab stays and a later addition can mark
        // the same instance present again.
        plan.УстановитьЭкземпляр(s, n, false);
        очиститьВкладку(e.ПоказанныйРаздел, e.ПоказанныйЭкземпляр);
        e.ВключатьОтсутствующиеЭкземпляры = true;
        e.ПоказатьПоказанный();
        e.ВключатьОтсутствующиеЭкземпляры = false;
        plan.УстановитьПланИзменен(true);
        statusSink().showStatus(QStringLiteral("Раздел удален."));
        return true;
    }

    if (m_engine.descriptions().разделВНовомПлане(s) && !other) {
        refuseObligatory();
        return false;
    }
    if (!ask())
        return false;
    ::ИдетПерестройкаВкладок = true;
    // Emptied and taken off the page while the plan still has the instance. It is marked absent
    // after that, so that the tab list built next no longer counts it.
    очиститьВкладку(e.ПоказанныйРаздел, e.ПоказанныйЭкземпляр);
    e.ПоказатьПоказанный();
    ::ИдетПерестройкаВкладок = false;
    plan.УстановитьЭкземпляр(s, n, false);
    e.ПостроитьРаздел(true, -1);
    // Deleting instance 3 shows 2. Deleting 1 gives 0, which ПоказатьРаздел turns back into 1.
    e.ПоказанныйЭкземпляр = e.ПоказанныйЭкземпляр - 1;
    e.ПоказатьПоказанный();
    plan.УстановитьПланИзменен(true);
    statusSink().showStatus(QStringLiteral("Раздел удален."));
    // If the deleted instance lost its tab, the selection is -1 by now, so the check below selects
    // the section's last tab and its click brings the page in line.
    const int last = e.последняяВкладкаРаздела(e.ПоказанныйРаздел);
    if (last >= 0 && last != e.selectedTab())
        e.выбратьВкладкуКомандой(last);
    return true;
}

void SectionInstanceCommands::очиститьВкладку(const QString& sectionKey, int instance) {
    PlanDocument& plan = m_engine.plan();
    PlanDescriptions& d = m_engine.descriptions();
    const int s = m_engine.descriptions().номерРаздела(sectionKey);
    if (s < 0 || instance < 1)
        return;
    // The section's fields run up to the start of the next section, so НачалоРаздела must also
    // answer for the number one past the last section.
    for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i) {
        const int n = НомерЭлемента(instance, i);
        const QString kind = d.ЗаклВид(i);
        if (ВидТаблица(kind)) {
            if (TextGrid* grid = plan.grid(n); grid && !ТаблицаПустая(grid, 0))
                ОчиститьТаблицу(*grid, n, d);
        } else if (kind == QStringLiteral("Дата")) {
            // Today's date counts as empty in РазделЗаполнен, so the two methods must keep the
            // same rule.
            plan.setValue(n, СегодняшняяДата());
        } else if (kind == QStringLiteral("Надпись") || kind == QStringLiteral("Разделитель") || ВидГалочка(kind) ||
                   kind == QStringLiteral("Расчет")) {
            continue;
        } else {
            plan.setValue(n, QString());
        }
    }
}

bool SectionInstanceCommands::РазделЗаполнен(int s, int j) {
    PlanDocument& plan = m_engine.plan();
    PlanDescriptions& d = m_engine.descriptions();
    if (s < 0 || s >= m_engine.descriptions().числоРазделов())
        return false;
    if (j < 1)
        j = 1;
    for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i) {
        const int n = НомерЭлемента(j, i);
        const QString kind = d.ЗаклВид(i);
        if (kind == QStringLiteral("Таблица")) {
            if (!ТаблицаПустая(plan.grid(n), 0))
                return true;
        } else if (kind == QStringLiteral("Дата")) {
            if (plan.hasValue(n) && plan.value(n) != СегодняшняяДата())
                return true;
        } else if (kind == QStringLiteral("ТаблицаН") || kind == QStringLiteral("Надпись") ||
                   kind == QStringLiteral("Разделитель") || ВидГалочка(kind)) {
            // These kinds do not count as data, among them tables of the kind ТаблицаН.
            continue;
        } else if (kind == QStringLiteral("Расчет")) {
            if (!plan.ТекстыРасчета(n).isEmpty())
                return true;
        } else if (!plan.value(n).isEmpty()) {
            return true;
        }
    }
    return false;
}

bool SectionInstanceCommands::РазделЗаполнен(const QString& sectionKey, int instance) {
    return РазделЗаполнен(m_engine.descriptions().номерРаздела(sectionKey), instance);
}

void SectionInstanceCommands::УбратьЛишнююГрафуСК() {
    const int d = m_engine.descriptions().НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    if (d < 0)
        return;
    TextGrid* grid = m_engine.plan().grid(d);
    // Columns count from 0, so index 11 is the twelfth and setCols(11) cuts just that one. A
    // second call finds 11 columns and does nothing.
    if (grid && grid->cols() == 12 && grid->colWidth(11) == 0)
        grid->setCols(11);
}

QString SectionInstanceCommands::следующееОбозначение(const QString& old, bool ignoreCase) {
    const QString mark = QStringLiteral(":ЗУ");
    // The upper-case copy serves the search alone; the result keeps the letters of the old text.
    const qsizetype at = ignoreCase ? old.toUpper().indexOf(mark) : old.indexOf(mark);
    if (at < 0)
        return old;
    const qsizetype end = at + mark.size();
    // For "12:34:ЗУ9" the mark is at 5 and end is 8, so the tail "9" becomes 10 and the result is
    // "12:34:ЗУ10". The whole tail gives way to the new number.
    return old.left(end) + ТекстЧислаСТочкой(ЧислоТекста(old.mid(end)) + 1);
}

void SectionInstanceCommands::СкопироватьПостоянныеСведения(int s) {
    SectionEditorEngine& e = m_engine;
    PlanDocument& plan = e.plan();
    PlanDescriptions& d = e.descriptions();
    const int n = e.текущийЭкземпляр();
    // Gives -1 for a field the description lacks, so the key lists below may name fields that a
    // description does not have.
    const auto element = [&](const QString& key, int instance) {
        const int index = d.НомерЗакладки(key);
        return index < 0 ? -1 : НомерЭлемента(instance, index);
    };
    // A single plot has nothing to copy from and starts the numbering.
    if (plan.existingInstances(s).size() == 1) {
        const int number = element(QStringLiteral("ОУНомерЗемУч"), n);
        if (number >= 0)
            plan.setValue(number, QStringLiteral(":ЗУ1"));
        return;
    }
    if (prompter().message(QStringLiteral("Скопировать постоянную информацию из предыдущего образуемого земельного "
                                          "участка? (например, сведения об исходных участках, квартал, адрес, виды "
                                          "разрешенного использования, ограничения и др.)"),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return;
    // Absent instances are skipped: from n = 4 with 3 deleted, the source is 2. If none is left
    // below n, nothing is copied.
    int p = n - 1;
    while (p > 0 && !plan.ЭкземплярыРазделов(s, p))
        --p;
    if (p < 1)
        return;

    const int version = d.ВерсияXML();
    const auto copy = [&](const QString& key) {
        const int from = element(key, p), to = element(key, n);
        if (from >= 0 && to >= 0 && plan.hasValue(from))
            plan.setValue(to, plan.value(from));
    };
    const auto copyAll = [&](const QStringList& keys) {
        for (const QString& key : keys)
            copy(key);
    };

    // The designation is advanced by one instead of copied: after ":ЗУ1" comes ":ЗУ2".
    if (const int from = element(QStringLiteral("ОУНомерЗемУч"), p); from >= 0)
        plan.setValue(element(QStringLiteral("ОУНомерЗемУч"), n), следующееОбозначение(plan.value(from), true));
    copyAll({"ОУАдрес", "ОУАдресЗемУч"});
    if (version == 4)
        copyAll({"ОУДоступДокументXML", "ОУДоступДокумент"});
    // The permitted use goes with the field that says how it is given: without it the new plot's
    // window would grey the use it carries while the document writes it.
    if (version == 8)
        copy(QStringLiteral("ОУВидИспользованияНовыйДАПр"));
    else if (version >= 6)
        copy(QStringLiteral("ОУВидИспользованияНовыйДА"));
    // The version limits add up: 5 takes the document fields below, 6 takes those and this field,
    // 3 takes neither.
    if (version >= 6)
        copy(QStringLiteral("ОУВидИспользованияВидНовый"));
    if (version >= 4)
        copyAll({"ОУКатегорияЗемельДокументXML", "ОУКатегорияЗемельДокумент", "ОУАдресДокументXML",
                 "ОУАдресДокумент", "ОУВидИспользованияВид", "ОУВидИспользованияВидДок",
                 "ОУВидИспользованияДокументXML", "ОУВидИспользованияДокумент"});
    if (version < 4) {
        copy(QStringLiteral("ОУВидИспользования"));
        const int from = element(QStringLiteral("ОУВидИспользованияXML"), p);
        const int to = element(QStringLiteral("ОУВидИспользованияXML"), n);
        const TextGrid* source = from >= 0 ? plan.grid(from) : nullptr;
        TextGrid* target = to >= 0 ? plan.grid(to) : nullptr;
        if (source && target) {
            // The rows must exist before they are written. Row 0 is left out of the copy, so the
            // new table keeps its own.
            target->setRows(source->rows());
            for (int row = 1; row < source->rows(); ++row)
                for (int col = 0; col < source->cols(); ++col)
                    target->setText(row, col, source->text(row, col));
        }
        copy(QStringLiteral("ОУНаименованиеУ"));
    }
    // An empty value is left alone. Here the mark is searched with exact case, unlike in the first
    // designation.
    if (const int from = element(QStringLiteral("ОУДопНаименованиеУ"), p); from >= 0 && !plan.value(from).isEmpty())
        plan.setValue(element(QStringLiteral("ОУДопНаименованиеУ"), n), следующееОбозначение(plan.value(from), false));
    if (version < 4)
        copy(QStringLiteral("ОУСпособ"));
    copyAll({"ОУНомКадКвар", "ОУНомераЗемУч", "ОУСистемаКоординат", "ОУКатегорияЗемель", "ОУЛесВид", "ОУЛесЦель",
             "ОУЛесКатегория", "ОУИныеСведения"});
    if (version < 4)
        copyAll({"ОУСведОбОгрНев", "ОУСведОбОгр"});
}
