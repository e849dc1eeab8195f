/*
 * Keeps the state of the choice dialog between two forms of one string in the run. The constructor
 * splits the list of labels into entries, clicks and paging change only the model, and принять
 * writes the ticked entries back over the same string as numbers. ИмпортВыборЧастей, read once at
 * construction, decides which string is used and what the numbers mean. A refused acceptance
 * leaves ДиалогПодтвержден untouched, so the caller has to clear it before showing the dialog.
 */
#include <algorithm>

#include "extractimport/run/ChoiceModel.h"

#include "extractimport/run/ImportRun.h"

const QString СообщениеПределВкладок = QStringLiteral(
    "Невозможно добавить разделы, т.к. это превысит максимально допустимое количество разделов: 255.");

namespace {

bool единое(const QString& подпись) { return подпись.contains(QStringLiteral("(ЕЗП)")); }

}  // namespace

МодельВыбора::МодельВыбора(const ImportRun& run) : m_parts(run.ИмпортВыборЧастей) {
    const QStringList entries = ЭлементыСписка(m_parts ? run.ИмпортОбозначение : run.ИмпортСтрокаВыбора);
    for (int i = 0; i < entries.size(); ++i) {
        Элемент e;
        if (m_parts) {
            e.подпись = entries[i];
            e.тег = QString::number(i + 1);
            e.отмечен = true;
        } else {
            // "A--3" splits into the caption "A" and the tag "3"; an entry without the separator
            // is all caption and has an empty tag.
            const qsizetype cut = entries[i].indexOf(QStringLiteral("--"));
            e.подпись = cut < 0 ? entries[i] : entries[i].left(cut);
            e.тег = cut < 0 ? QString() : entries[i].mid(cut + 2);
            e.целиком = entries[i];
            e.отмечен = !единое(entries[i]);
        }
        m_items.push_back(e);
    }
}

void МодельВыбора::назад() {
    if (листаниеДоступно())
        m_page = std::max(m_page - 1, 0);
}

void МодельВыбора::вперед() {
    // The last page is the one whose two columns reach the final entry. With 40 entries 39 / 15 -
    // 1 = 1, and page 1 shows positions 15 to 39; with 15 entries the result would be -1, hence
    // the outer limit of 0.
    if (листаниеДоступно())
        m_page = std::min(m_page + 1, std::max(0, (size() - 1) / ВСтолбце - 1));
}

std::vector<int> МодельВыбора::видимые() const {
    std::vector<int> shown;
    for (int i = m_page * ВСтолбце; i < std::min(size(), m_page * ВСтолбце + 2 * ВСтолбце); ++i)
        shown.push_back(i);
    return shown;
}

int МодельВыбора::щелчок(int i, bool отмечен) {
    m_items[i].отмечен = отмечен;
    // The new state is stored first, so this test sees it. Clicking an ordinary entry while a
    // unified land use is ticked therefore clears the latter and keeps the clicked one.
    const bool естьЕдиное = std::any_of(m_items.begin(), m_items.end(),
                                        [](const Элемент& e) { return e.отмечен && единое(e.подпись); });
    if (единое(m_items[i].подпись) || естьЕдиное) {
        for (Элемент& e : m_items)
            e.отмечен = false;
        // Ticked whatever the click asked for: unticking a unified land use leaves it ticked.
        m_items[i].отмечен = true;
    }
    return первыйОтмеченный();
}

void МодельВыбора::отметитьВсе() {
    for (Элемент& e : m_items)
        e.отмечен = !единое(e.подпись);
}

void МодельВыбора::снятьВсе() {
    for (Элемент& e : m_items)
        e.отмечен = false;
}

int МодельВыбора::первыйОтмеченный() const {
    for (int i = 0; i < size(); ++i)
        if (m_items[i].отмечен)
            return i;
    return -1;
}

int МодельВыбора::отмеченных() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Элемент& e) { return e.отмечен; }));
}

QString МодельВыбора::принять(ImportRun& run, const Параметры& п) const {
    QString список;
    // Parts mode writes the position from 0, not the tag, which counts from 1; object mode writes
    // the importer's index held in the tag.
    for (int i = 0; i < size(); ++i)
        if (m_items[i].отмечен)
            список += QStringLiteral("/*/") +
                      QString::number(m_parts ? i : ИндексЭлемента(m_items[i].тег));
    const int c = отмеченных();
    const int вкладок = run.окно().числоВкладок();
    if (m_parts) {
        run.ИмпортОбозначение = список;
        if (run.ИмпортЕЗП &&
            (run.окно().ключВкладки() == u"УточняемыеУчастки" || run.ИмпортНаРазныеВкладки) && вкладок + c > МаксВкладок)
            return СообщениеПределВкладок;
    } else {
        run.ИмпортСтрокаВыбора = список;
        // With 250 tabs, four ticked entries make 255 and pass, five make 256 and are refused.
        // Parts mode adds no extra one, so there five still pass.
        if (п.разныеВкладки && вкладок + c + 1 > МаксВкладок)
            return СообщениеПределВкладок;
        run.ИмпортНаРазныеВкладки = п.разныеВкладки;
        run.ИмпортРежимВыбора = п.режимЧастей;
        // A drawing section has no main parcel, marked by -1; elsewhere a combo without a
        // selection falls back to the first item.
        run.ИмпортОсновнойУчасток = run.ИмпортВГрафическийРаздел ? -1 : std::max(п.основной, 0);
        run.ИмпортКоординатУчастка = п.координаты;
    }
    run.ДиалогПодтвержден = true;
    return {};
}
