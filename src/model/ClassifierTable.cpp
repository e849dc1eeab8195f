/*
 * Builds a classifier set from flat description items or from four parallel arrays, and looks
 * entries up in both directions, code to text and text to code. Both factories end in one step
 * that cuts the arrays to a common length and then builds the index of trimmed names. The lookups
 * go through that index, so they visit the entries of one classifier only, and its ascending
 * positions make the first entry in table order win.
 */
#include "model/ClassifierTable.h"

#include "app/TextHelpers.h"

namespace {

// Texts an earlier version of the lists showed for an entry, whose technical names have since
// been replaced by words: a plan saved then still holds them, and they still designate their
// entry.
struct ПрежнийТекст {
    const char16_t* классификатор;
    const char16_t* код;
    const char16_t* текст;
};
constexpr ПрежнийТекст kПрежниеТексты[] = {
    {u"dPermittedType", u"2",
     u"в соответствии с ранее использовавшимся классификатором (dUtilizations) и сведения о разрешенном "
     u"использовании в соответствии с документом"},
};

}  // namespace

НаборСправочников НаборСправочников::изЭлементов(const QStringList& items) {
    QStringList names, codes, texts, extras;
    // Integer division drops an incomplete last record: 10 items give 2 records, and items 8 and 9
    // are ignored.
    const qsizetype records = items.size() / ЭлементовВЗаписи;
    names.reserve(records);
    codes.reserve(records);
    texts.reserve(records);
    extras.reserve(records);
    for (qsizetype r = 0; r < records; ++r) {
        names.append(items.at(r * 4));
        codes.append(items.at(r * 4 + 1));
        texts.append(items.at(r * 4 + 2));
        extras.append(items.at(r * 4 + 3));
    }
    return изМассивов(std::move(names), std::move(codes), std::move(texts), std::move(extras));
}

НаборСправочников НаборСправочников::изМассивов(QStringList names, QStringList codes, QStringList texts,
                                                QStringList extras) {
    НаборСправочников s;
    // Cutting all four arrays to the shortest keeps every index valid in each of them; the lookups
    // read them with at() and no range test of their own.
    const qsizetype n = std::min({names.size(), codes.size(), texts.size(), extras.size()});
    s.m_имя = names.mid(0, n);
    s.m_код = codes.mid(0, n);
    s.m_текст = texts.mid(0, n);
    s.m_дополнение = extras.mid(0, n);
    s.построитьУказатель();
    return s;
}

void НаборСправочников::построитьУказатель() {
    m_поИмени.clear();
    for (int i = 0; i < m_имя.size(); ++i)
        m_поИмени[ОбрезатьПробелы(m_имя.at(i))].append(i);
}

QVector<int> НаборСправочников::ЗаписиКлассификатора(const QString& имя) const {
    return m_поИмени.value(ОбрезатьПробелы(имя));
}

QString НаборСправочников::НайтиВКлассификатореТекст(const QString& код, const QString& имя) const {
    const auto it = m_поИмени.constFind(ОбрезатьПробелы(имя));
    if (it == m_поИмени.constEnd())
        return {};
    const QString wanted = ОбрезатьПробелы(код);
    for (int i : it.value())
        if (ОбрезатьПробелы(m_код.at(i)) == wanted)
            return m_текст.at(i);
    return {};
}

QString НаборСправочников::НайтиВКлассификаторе(const QString& текст, const QString& имя) const {
    const auto it = m_поИмени.constFind(ОбрезатьПробелы(имя));
    if (it == m_поИмени.constEnd())
        return {};
    const QString t = ОбрезатьПробелы(текст.toLower());
    // An empty text would otherwise match the first entry whose code or text is empty.
    if (t.isEmpty())
        return {};
    for (int i : it.value()) {
        const QString code = ОбрезатьПробелы(m_код.at(i)).toLower();
        const QString text = ОбрезатьПробелы(m_текст.at(i)).toLower();
        // Table order decides before the form does: for "2", an earlier entry whose text is "2"
        // wins over a later one whose code is "2".
        if (t == code || t == text || t == text + QStringLiteral(" (") + code + u')' ||
            t == code + QStringLiteral(" - ") + text)
            return m_код.at(i);
    }
    // Former texts are tried only after all current entries have failed, so a current text takes
    // precedence. The code is returned only if the classifier in this set still has an entry with
    // it.
    for (const ПрежнийТекст& former : kПрежниеТексты)
        if (ОбрезатьПробелы(имя) == QString::fromUtf16(former.классификатор) &&
            t == QString::fromUtf16(former.текст).toLower())
            for (int i : it.value())
                if (ОбрезатьПробелы(m_код.at(i)) == QString::fromUtf16(former.код))
                    return m_код.at(i);
    return {};
}
