/*
 * Decides what the editor's field events should do and hands each decision back as a value,
 * without touching a widget or writing to the plan, which is only read through a const reference.
 * Callers pass an element number; ИндексОписания turns it into a description index, and the
 * descriptions supply kind, key, mode and classifier. The list builders go the other way, from a
 * key through НомерЗакладки to an index and then to plan values. An empty optional, -1 or Ничего
 * means the caller has nothing to change.
 */
#include <QFileInfo>

#include "editor/FieldEventRules.h"

#include "geometry/CoordinateSystems.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "app/TextHelpers.h"
#include "model/ClassifierTable.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

int СледующийЭлемент(const PlanDescriptions& descriptions, int n, int last) {
    // The bound is tested before the kind is read, so the search ends at the first element that
    // has no description. With n = 3, last = 6 and a separator at 4, the answer is 5.
    for (int m = n + 1; m <= last; ++m) {
        const int d = ИндексОписания(m);
        if (d >= descriptions.fieldCount())
            break;
        if (descriptions.ЗаклВид(d) != u"Разделитель")
            return m;
    }
    return -1;
}

std::optional<QString> ОчищенныйТекст(const QString& kind, const QString& text) {
    if (kind == u"Обзор")
        return std::nullopt;
    // Cleaning works on a temporary copy, which leaves `text` intact for the comparison that tells
    // a change from no change.
    const QString cleaned = ОчиститьТекстЯчейки(QString(text), false);
    if (cleaned == text)
        return std::nullopt;
    return cleaned;
}

std::optional<QString> ТекстСпискаПриУходе(const QString& text, int limit) {
    QString result = ОчиститьТекстЯчейки(QString(text), false);
    // The cut comes after the cleaning, so characters the cleaning removes do not use up the
    // limit.
    if (limit > 0 && result.size() > limit)
        result.truncate(limit);
    if (result == text)
        return std::nullopt;
    return result;
}

ДействиеКлавиши РешениеКлавиши(const PlanDescriptions& descriptions, int n, bool multiLine, bool locked, int key,
                               Qt::KeyboardModifiers modifiers) {
    // Enter is settled before the description is looked up, so it moves on even from a locked
    // dialog field, which would otherwise answer Редактировать.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !multiLine)
        return ДействиеКлавиши::СледующееПоле;
    const int d = ИндексОписания(n);
    if (n < 0 || d >= descriptions.fieldCount())
        return ДействиеКлавиши::Ничего;
    const bool dialogField = ЧислоОписания(descriptions.ЗаклРежим(d)) == 1 && !descriptions.ЗаклСправочник(d).isEmpty();
    if (!dialogField || !locked)
        return ДействиеКлавиши::Ничего;
    // Stands before the modifier test, so Ctrl+Delete also asks the question.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        return ДействиеКлавиши::ВопросОчистки;
    const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F12;
    const bool modifierKey = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                             key == Qt::Key_Meta || key == Qt::Key_AltGr;
    // The keypad flag is dropped so that Ctrl with a keypad key still equals Ctrl alone.
    // Ctrl+Shift with a letter does not equal it and leads to Редактировать.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape || key == Qt::Key_CapsLock || function || modifierKey || mods == Qt::ControlModifier)
        return ДействиеКлавиши::Ничего;
    return ДействиеКлавиши::Редактировать;
}

int КомпаньонПоля(const PlanDescriptions& descriptions, int n) {
    const int d = ИндексОписания(n);
    // d must be at least 1 because the key of description d - 1 is read below.
    if (n < 1 || d < 1 || d >= descriptions.fieldCount())
        return -1;
    const QString linked = descriptions.ЗаклСправочник(d);
    // The emptiness test keeps a field without a link from matching a neighbour whose key is empty
    // too.
    return !linked.isEmpty() && linked == descriptions.ЗаклИмя(d - 1) ? n - 1 : -1;
}

ДействиеФлажка РешениеФлажка(const QString& key, int generation) {
    if (key == u"МПШиринаГраф")
        return ДействиеФлажка::ШиринаГраф;
    if (key == u"МПВсеФайлыОдинПуть")
        return ДействиеФлажка::ОдинПуть;
    if (key == u"УУЭтоСмежник" && generation == 4)
        return ДействиеФлажка::ТипСмежника;
    // The first key counts in generation 8 only, the other three in every generation from 5 up.
    if ((key == u"ОУРеестрНомГрГал" && generation == 8) ||
        ((key == u"ОУВидИспользованияНовыйДА" || key == u"УУЕЗВыгружать" || key == u"УУВыгрузитьУчасток") &&
         generation > 4))
        return ДействиеФлажка::Доступность;
    return ДействиеФлажка::Ничего;
}

ПравилоПапок ПравилоОдногоПути(bool ticked, bool update, const QString& planName, const QString& planFolder,
                               const QString& plansFolder) {
    ПравилоПапок rule;
    if (ticked) {
        rule.заблокированы = {QStringLiteral("МППутьФайлМП"), QStringLiteral("МППутьДокументы"),
                              QStringLiteral("МППутьXMLПапка")};
        rule.разблокированы = {QStringLiteral("МППутьПлана"), QStringLiteral("МППутьНовыхПланов")};
        if (update) {
            QString p = planName;
            // A bare name is put under the plans folder: "a" with "C:/Plans" becomes "C:/Plans/a",
            // so папкаПлана is "C:/Plans". The slash test leaves "./a" alone, whose path is "." as
            // well.
            if (QFileInfo(p).path() == u"." && !p.contains(u'/'))
                p = plansFolder + u'/' + p;
            rule.папкаПлана = QFileInfo(p).path();
            QString name = p;
            rule.имяПлана = ИмяФайлаПлана(name, true);
        }
    } else {
        rule.разблокированы = {QStringLiteral("МППутьФайлМП"), QStringLiteral("МППутьДокументы"),
                               QStringLiteral("МППутьXMLПапка")};
        rule.заблокированы = {QStringLiteral("МППутьПлана"), QStringLiteral("МППутьНовыхПланов")};
        if (update) {
            // A plan in the plans folder itself gets no folder prefix; the comparison is exact.
            // "D:/Work" becomes "D:/Work/" before the name is joined.
            QString folder = planFolder == plansFolder ? QString() : planFolder;
            if (!folder.isEmpty() && !folder.endsWith(u'/'))
                folder += u'/';
            QString name = planName;
            rule.имяПлана = folder + ИмяФайлаПлана(name, true);
        }
    }
    return rule;
}

QList<ПунктСписка> ПунктыВходящегоВЕЗП(const PlanDocument& plan, PlanDescriptions& descriptions,
                                       const QList<SectionTab>& tabs, int selectedTab, int generation,
                                       const std::function<bool(int)>& enabled) {
    QList<ПунктСписка> items;
    const int exported = descriptions.НомерЗакладки(QStringLiteral("УУВыгрузитьУчасток"));
    const int single = descriptions.НомерЗакладки(QStringLiteral("УУЕЗВыгружать"));
    const int adjacent = descriptions.НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
    const int number = descriptions.НомерЗакладки(QStringLiteral("УУНомерЗемУч"));
    // An empty value and "0" count as unticked, any other text as ticked.
    const auto ticked = [&](int d, int i) {
        const QString& v = plan.value(НомерЭлемента(i, d));
        return d >= 0 && !v.isEmpty() && v != u"0";
    };
    for (int t = 0; t < tabs.size(); ++t) {
        const SectionTab& tab = tabs[t];
        if (tab.tag != u"УточняемыеУчастки" || t == selectedTab)
            continue;
        const int s = НомерРаздела(tab.tag);
        const int i = tab.instance;
        if (s < 0 || !plan.ЭкземплярыРазделов(s, i))
            continue;
        // The order matters: `enabled` is asked only after `single` is known to exist and to be
        // ticked.
        if (!ticked(exported, i) || !ticked(single, i) || !enabled(НомерЭлемента(i, single)))
            continue;
        if (generation > 4) {
            const НаборСправочников* classifiers = descriptions.справочники();
            // The field's value is looked up in its classifier, and the digits of the code found
            // there are compared, not the value itself.
            const QString code = adjacent >= 0 && classifiers
                                     ? classifiers->НайтиВКлассификаторе(plan.value(НомерЭлемента(i, adjacent)),
                                                                         descriptions.ЗаклСправочник(adjacent))
                                     : QString();
            if (ЧислоИзЦифр(code) != 2)
                continue;
        }
        // A lone dash counts as no number. Caption "Участок 2" with number "15" gives "Участок 2 -
        // (15)", with "-" just "Участок 2".
        QString value = number >= 0 ? ОчиститьТекстЯчейки(QString(plan.value(НомерЭлемента(i, number))), false) : QString();
        if (value == u"-")
            value.clear();
        QString text = tab.caption;
        if (!value.isEmpty())
            text += QStringLiteral(" - (") + value + u')';
        if (text.isEmpty() || text == u"-")
            continue;
        items.append({text, i});
    }
    return items;
}

СписокСистемКоординат СистемыКоординат(const PlanDocument& plan, PlanDescriptions& descriptions, int generation) {
    СписокСистемКоординат list;
    QString single;
    if (generation <= 4) {
        const int d = descriptions.НомерЗакладки(QStringLiteral("ИДСистемаКоординат"));
        if (d >= 0)
            single = plan.value(d);
    }
    // Above generation 4 `single` is still empty, so neither this item nor the first cell below is
    // produced.
    if (!single.isEmpty() && single != u"-")
        list.пункты.append(single);
    const int table = descriptions.НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    const TextGrid* grid = table >= 0 ? plan.grid(table) : nullptr;
    if (!grid)
        return list;
    // The cell is only reported, for the caller to write; the list then holds at most the single
    // system.
    if (ТаблицаПустаяДоСтолбца(grid, 90)) {
        if (!single.isEmpty() && single != u"-")
            list.перваяЯчейка = single;
        return list;
    }
    // Row 0 is not offered; names start at row 1.
    for (int r = 1; r < grid->rows(); ++r) {
        const QString& name = grid->text(r, 1);
        if (!name.isEmpty() && name != u"-")
            list.пункты.append(name);
    }
    return list;
}

std::optional<КодСистемы> КодВыбраннойСистемы(const PlanDocument& plan, PlanDescriptions& descriptions, int n,
                                              const QString& name) {
    const QString codeKey = ПолеКодаСистемы(descriptions.ЗаклИмя(ИндексОписания(n)));
    const int code = codeKey.isEmpty() ? -1 : descriptions.НомерЗакладки(codeKey);
    const int table = descriptions.НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    const TextGrid* grid = table >= 0 ? plan.grid(table) : nullptr;
    if (code < 0 || !grid)
        return std::nullopt;
    const QString text = КодСистемыИзТаблицы(*grid, name);
    if (text.isEmpty())
        return std::nullopt;
    // Subtracting the description index leaves the offset of the instance, and adding `code` lands
    // on the code field of that same instance. For n = 205 with index 5 and code 9 the element is
    // 209.
    return КодСистемы{n - ИндексОписания(n) + code, text};
}

// Keys are compared exactly. The first key's items come from ПунктыВходящегоВЕЗП, those of the
// other four from СистемыКоординат.
bool СписокПоФокусу(const QString& key) {
    return key == u"УУВходящийВЕЗП" || key == u"ОУСистемаКоординат" || key == u"ИУЧастиСК" || key == u"УУЧастиСК" ||
           key == u"ОЧЧастиСК";
}
