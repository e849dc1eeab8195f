/*
 * Ties a node of the schema tree to the plan and searches the tree by caption. For the hint and
 * for the jump, the node's path is looked up by НайтиЗаписьУзла in the description tables, and the
 * record found leads either to a help text or to a tab, an instance and a field of the main
 * window. The search is separate: it keeps its text, the last position and an end flag between
 * calls, and leaves the walk itself to a function passed in, so the same logic serves any way of
 * walking the tree.
 */
#include "tools/SchemaNavigation.h"

#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "model/HelpTexts.h"
#include "model/SectionTable.h"
#include "platform/Prompter.h"
#include "tools/SchemaAnalyser.h"
#include "xml/NodeHelpers.h"

// Climbs by the parent indexes until -1, prepending captions so that the root comes first; an
// index outside the list gives no captions at all.
QString ПутьУзлаДерева(const std::vector<УзелСхемы>& nodes, int index) {
    QStringList captions;
    for (int i = index; i >= 0 && i < int(nodes.size()); i = nodes[size_t(i)].parent)
        captions.prepend(nodes[size_t(i)].caption);
    return ПутьУзлаДерева(captions);
}

ЗаписьУзла НайтиЗаписьУзла(const QString& путь, const QString& КореньСхемы) {
    // The root's name is cut off by its length alone, so the path must begin with it: with the
    // root "Root", "Root/A/B" leaves "/A/B", and the recorded paths need that leading slash to
    // match.
    const QString tail = путь.mid(КореньСхемы.size());
    const auto matches = [&tail](const QString& paths) {
        if (paths.isEmpty())
            return false;
        for (const QString& alternative : paths.split(u' '))
            if (alternative == tail)
                return true;
        return false;
    };
    for (int i = 0; i < ЧислоЗакладок(); ++i)
        if (matches(ЗаклПутьXML(i)))
            return {i, false};
    for (int i = 0; i < ЧислоГраф(); ++i)
        if (matches(ГрафПутьXML(i)))
            return {i, true};
    return {};
}

QString ПодсказкаУзла(const QString& путь, const QString& КореньСхемы, const ПланДляСхемы* план) {
    const ЗаписьУзла match = НайтиЗаписьУзла(путь, КореньСхемы);
    if (!match.найдена())
        return ТекстОбозначений();
    // Each line of the help text after the first goes on a line of its own, indented by
    // four blanks (a line end written as CR LF counts once); tabs are dropped.
    const auto indented = [](QString help) {
        // The order matters: replacing the bare line feeds first would leave the old carriage
        // return standing before each new line end.
        help.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        help.replace(u'\n', QStringLiteral("\r\n    "));
        help.remove(u'\t');
        return help;
    };
    if (!match.графа) {
        const QString help = найтиПодсказку(ЗаклИмя(match.запись));
        if (help.isEmpty())
            return ТекстОбозначений();
        // Without a plan the caption comes from the description table instead of the editor's
        // label.
        const QString label = план ? план->надписьПоля(match.запись) : ЗаклНадпись(match.запись);
        return QString(label + QStringLiteral("\r\n    ") + indented(help)).remove(u'\t');
    }
    const QString table = ГрафТаблица(match.запись);
    const int n = НомерЗакладки(table);
    const QString help = найтиПодсказку(table);
    if (help.isEmpty())
        return ТекстОбозначений();
    return QString(QStringLiteral("Таблица: ") + ЗаклНадпись(n) + QStringLiteral(" - ") + ГрафНадпись(match.запись)
                   + QStringLiteral("\r\n    ") + indented(help))
        .remove(u'\t');
}

void ПерейтиКПолюУзла(const QString& путь, const QString& КореньСхемы, ПланДляСхемы& план) {
    const ЗаписьУзла match = НайтиЗаписьУзла(путь, КореньСхемы);
    if (!match.найдена())
        return;
    QString section, caption, tableCaption;
    int field = match.запись;
    if (!match.графа) {
        section = ЗаклРаздел(match.запись);
        caption = ЗаклНадпись(match.запись);
    } else {
        section = ГрафРаздел(match.запись);
        caption = ГрафНадпись(match.запись);
        // For a column the target is the field record of its table, found by name. Starting from
        // -1 lets the loop condition stop at the first hit.
        field = -1;
        for (int t = 0; t < ЧислоЗакладок() && field < 0; ++t)
            if (ЗаклИмя(t) == ГрафТаблица(match.запись))
                field = t;
        tableCaption = ЗаклНадпись(field);
    }
    int sectionIndex = -1;
    int instance = 0;
    for (const ПланДляСхемы::Вкладка& tab : план.вкладки()) {
        if (tab.tag != section)
            continue;
        const int r = НомерРаздела(tab.tag);
        // A caption that yields 0 counts as instance 1, since the first instance carries no
        // number.
        int m = int(ЧислоИзЦифр(tab.caption));
        if (m == 0)
            m = 1;
        // Tabs of the right section whose instance does not exist are passed over; the first one
        // that exists is taken.
        if (план.экземплярЕсть(r, m)) {
            sectionIndex = r;
            instance = m;
            break;
        }
    }
    if (sectionIndex < 0) {
        QString text = QStringLiteral("Невозможно перейти к элементу  \"") + caption.trimmed() + QStringLiteral("\" ");
        if (match.графа)
            text += QStringLiteral("таблицы \"") + tableCaption.trimmed() + u'"';
        text += QStringLiteral(", так как раздел \"") + section.trimmed() + QStringLiteral("\" не добавлен.");
        prompter().message(text, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (match.графа)
        план.выделитьГрафу(sectionIndex, instance, field, ГрафНадпись(match.запись));
    else
        план.показатьПоле(sectionIndex, instance, field);
}

ПоискВДереве::Найти ПоискВДереве::поСписку(const std::vector<УзелСхемы>& nodes) {
    // The list is captured by reference and must outlive the returned function. Indexes are
    // 1-based, so after = 2 starts with i = 3, which is nodes[2].
    return [&nodes](const QString& sought, int after) {
        for (int i = after + 1; i <= int(nodes.size()); ++i)
            if (nodes[size_t(i - 1)].caption.toUpper().contains(sought))
                return i;
        return 0;
    };
}

int ПоискВДереве::искать(const Найти& найти, int after) {
    const int found = найти(m_text.toUpper(), after);
    if (found < 0)
        return 0;  // stopped by the user: the place stays
    if (found > 0) {
        // An empty text is contained in every caption, so this second walk merely asks whether
        // another node follows. A walk stopped here gives -1, which does not count as the end.
        m_position = found;
        // The last node of the tree found: the next search starts again from the beginning.
        m_atEnd = найти(QString(), found) == 0;
        return found;
    }
    m_atEnd = true;
    prompter().message(QStringLiteral("Совпадений не обнаружено: ") + m_text, MessageButtons::Ok,
                       MessageIcon::Information);
    return 0;
}

int ПоискВДереве::ИскатьВДереве(const Найти& найти) {
    m_text = prompter().input(QStringLiteral("Искать текст:"), QString(), m_text).value_or(QString());
    m_position = 0;
    return искать(найти, 0);
}

int ПоискВДереве::ИскатьДалее(const Найти& найти) {
    // There is nothing to continue without a text, or when no node was found and the end was not
    // reached either.
    if (m_text.isEmpty() || (m_position == 0 && !m_atEnd))
        return 0;
    int after = m_position;
    if (m_atEnd) {
        if (prompter().message(QStringLiteral("Начать поиск с начала?"), MessageButtons::YesNo, MessageIcon::Question)
            != Answer::Yes) {
            prompter().message(QStringLiteral("Совпадений не обнаружено: ") + m_text, MessageButtons::Ok,
                               MessageIcon::Information);
            // Position and end flag are left as they are, so the next call asks the question
            // again.
            return 0;
        }
        after = 0;
    }
    return искать(найти, after);
}
