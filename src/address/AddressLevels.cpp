/*
 * Keeps the level texts, their lists and the code parts of the chosen place in step with the
 * classifier. Открыть comes first, since ЗаполнитьУровень and the look-up do nothing until it has
 * found an open classifier. After that, focus on a level fills its list, typed text is completed
 * from it, and leaving the level turns its text into a code part, which narrows later lists and
 * drives the look-up. The fields belong to the caller and are changed in place, so they must
 * outlive the object.
 */
#include "address/AddressLevels.h"

#include "address/HouseLookup.h"
#include "address/KladrSchema.h"
#include "app/TextHelpers.h"

namespace {

using КладрСхема::частьКода;

// Indexed by Код. The cut positions 0, 2, 5, 8, 11 and 15 in a CODE are the sums of the widths
// before each part, so the two must change together.
constexpr int ширины[] = {2, 3, 3, 3, 4, 4};

// The code part a level's list sets, and where it lies in a row's CODE.
struct ЧастьУровня {
    int часть;
    int начало;
};

// Levels and code parts are numbered differently: level 5 is part 3 and level 6 is part 4.
std::optional<ЧастьУровня> частьУровня(int уровень) {
    switch (уровень) {
    case 0: return ЧастьУровня{УровниАдреса::Регион, 0};
    case 1: return ЧастьУровня{УровниАдреса::Район, 2};
    case 2: return ЧастьУровня{УровниАдреса::Город, 5};
    case 5: return ЧастьУровня{УровниАдреса::НаселенныйПункт, 8};
    case 6: return ЧастьУровня{УровниАдреса::Улица, 11};
    default: return std::nullopt;
    }
}

bool уровеньСоСписком(int уровень) { return уровень >= 0 && уровень <= 6 && уровень != 3 && уровень != 4; }

}  // namespace

QString& УровниАдреса::ПоследнийКлюч() {
    static QString ключ;
    return ключ;
}

УровниАдреса::УровниАдреса(ПоляАдреса& поля, const AddressClassifier* классификатор)
    : m_поля(поля), m_классификатор(классификатор) {
    СброситьКоды();
}

void УровниАдреса::СброситьКоды() {
    for (int i = 0; i < ЧислоКодов; ++i) m_коды[i] = QString(ширины[i], u'0');
}

// The key has 2 + 3 + 3 + 3 + 4 = 15 characters. The street part is not in it, so a new street
// code alone does not make a list stale.
QString УровниАдреса::КлючЗаполнения() const {
    return m_коды[Регион] + m_коды[Район] + m_коды[Город] + m_коды[НаселенныйПункт] + m_коды[Дом];
}

QString УровниАдреса::КлючПоиска() const {
    return m_коды[Регион] + m_коды[Район] + m_коды[Город] + m_коды[НаселенныйПункт] + m_коды[Улица] + m_коды[Дом];
}

void УровниАдреса::Открыть() {
    m_открыт = false;
    for (Список& список : m_списки) список = Список();
    if (!m_классификатор || !m_классификатор->isOpen()) return;
    // The region list is loaded here because ЗаполнитьУровень has no case for level 0. ZapCombo
    // does not check m_открыт, so it can run before the flag is set.
    ZapCombo(0, m_классификатор->регионы());
    m_открыт = true;
    СброситьКоды();
}

void УровниАдреса::КодыИзКода(const QString& исходный) {
    const QString пункт = ОбрезатьПробелы(исходный);
    if (пункт.isEmpty()) return;
    const int начала[] = {0, 2, 5, 8, 11};
    for (int i = 0; i < 5; ++i) {
        // Each part is stored before its list is filled, because the city list needs both region
        // and district. The level texts must already be loaded, since ЗаполнитьУровень chooses its
        // query by which of them are filled.
        m_коды[i] = частьКода(пункт.mid(начала[i], ширины[i]), ширины[i]);
        ЗаполнитьУровень(i);
    }
    if (исходный.size() == 20) m_коды[Дом] = частьКода(пункт.mid(15, 4), 4);
}

УровниАдреса::Дополнение УровниАдреса::ZapCombo(int уровень, const QList<СтрокаКладр>& строки, bool пустойЗапрос) {
    Список& список = m_списки[уровень];
    const QString текст = m_поля.Com[уровень];
    список = Список();
    m_поля.Com[уровень].clear();
    // An empty query leaves the level's text cleared as well as its list. The tag stays empty too
    // and cannot equal the 15-character fill key, so the next focus tries again.
    if (пустойЗапрос) return {};
    for (const СтрокаКладр& строка : строки) {
        if (список.элементы.size() >= AddressClassifier::МаксимумСтрок) break;
        // Both lists grow together, so a position in элементы is also the position of its row in
        // данные; Выбрать and Проверить depend on this.
        список.элементы << строка.name + u' ' + строка.socr;
        список.данные << строка;
    }
    m_поля.Com[уровень] = текст;
    const Дополнение дополнение = Autozap(уровень);
    список.tag = КлючЗаполнения();
    return дополнение;
}

УровниАдреса::Дополнение УровниАдреса::ЗаполнитьУровень(int уровень) {
    if (!m_открыт) return {};
    const AddressClassifier& к = *m_классификатор;
    const QString& r = m_коды[Регион];
    const QString& d = m_коды[Район];
    const QString& c = m_коды[Город];
    const QString& l = m_коды[НаселенныйПункт];
    const auto первыйКод = [&](int level) {
        return m_списки[level].данные.isEmpty() ? QString() : m_списки[level].данные.first().code;
    };
    switch (уровень) {
    case 1:
        if (!m_списки[1].данные.isEmpty() && первыйКод(1).startsWith(r)) return {};
        return ZapCombo(1, к.районы(r));
    case 2:
        if (естьТекст(1)) {
            const QString первый = первыйКод(2);
            if (!первый.isEmpty() && первый.mid(0, 2) == r && первый.mid(2, 3) == d) return {};
            return ZapCombo(2, к.городаРайона(r, d));
        }
        if (естьТекст(0)) {
            const bool текущий = !первыйКод(2).isEmpty() && первыйКод(2).startsWith(r);
            // With district code 000 the list is refilled even if it belongs to the region, since
            // it may still hold the towns of one district from before that district was cleared.
            if (d == u"000" || !текущий) return ZapCombo(2, к.городаРегиона(r));
            return {};
        }
        return ZapCombo(2, {}, true);
    case 5:
        // Here and for streets, the nearest filled level above picks the query, and the parts
        // below it are passed as zeros: with a city but no locality, streets are sought with
        // locality 000.
        if (естьТекст(2)) return ZapCombo(5, к.населенныеПункты(r, d, c));
        if (естьТекст(1)) return ZapCombo(5, к.населенныеПункты(r, d, QStringLiteral("000")));
        if (естьТекст(0)) return ZapCombo(5, к.населенныеПункты(r, QStringLiteral("000"), QStringLiteral("000")));
        return ZapCombo(5, {}, true);
    case 6:
        if (естьТекст(5)) return ZapCombo(6, к.улицы(r, d, c, l));
        if (естьТекст(2)) return ZapCombo(6, к.улицы(r, d, c, QStringLiteral("000")));
        if (естьТекст(1)) return ZapCombo(6, к.улицы(r, d, QStringLiteral("000"), QStringLiteral("000")));
        if (естьТекст(0))
            return ZapCombo(6, к.улицы(r, QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("000")));
        return ZapCombo(6, {}, true);
    default:
        return {};
    }
}

УровниАдреса::Дополнение УровниАдреса::ПриФокусе(int уровень) {
    if (!m_открыт || !уровеньСоСписком(уровень) || m_списки[уровень].tag == КлючЗаполнения()) return {};
    return ЗаполнитьУровень(уровень);
}

УровниАдреса::Дополнение УровниАдреса::Autozap(int уровень) {
    if (!уровеньСоСписком(уровень)) return {};
    QString& текст = m_поля.Com[уровень];
    if (текст.isEmpty()) return {};
    const int n = int(текст.size());
    for (const QString& элемент : std::as_const(m_списки[уровень].элементы)) {
        if (элемент.size() < n || элемент.left(n).compare(текст, Qt::CaseInsensitive) != 0) continue;
        // The first match in list order wins: "лен" with the item "Ленина ул" becomes that item,
        // and the selection starts at 3.
        текст = элемент;
        return {true, n};
    }
    return {};
}

void УровниАдреса::показатьСтроку(const СтрокаКладр& строка) {
    m_поля.Index1 = строка.index;
    m_поля.Txt2 = строка.code;
    m_поля.Txt1 = строка.ocatd;
}

void УровниАдреса::Выбрать(int уровень, int позиция) {
    bool естьУровень = false;
    // Levels 3 and 4 count here although they have no list. The code parts are not touched;
    // Проверить sets them when the level is left.
    for (int i = 0; i <= 6; ++i) естьУровень = естьУровень || !m_поля.Com[i].isEmpty();
    if (!естьУровень) {
        m_поля.Index1.clear();
        m_поля.Txt2.clear();
        m_поля.Txt1.clear();
        return;
    }
    if (!уровеньСоСписком(уровень)) return;
    const Список& список = m_списки[уровень];
    if (позиция >= 0 && позиция < список.данные.size()) показатьСтроку(список.данные[позиция]);
}

void УровниАдреса::Проверить(int уровень) {
    if (!m_открыт) return;
    if (const auto часть = частьУровня(уровень)) {
        const Список& список = m_списки[уровень];
        const int ширина = ширины[часть->часть];
        // The text must equal an item exactly, letter case included; free text or an empty level
        // gives zeros. For the city, 3 characters are taken from position 5 of the row's CODE.
        const qsizetype позиция = m_поля.Com[уровень].isEmpty() ? -1 : список.элементы.indexOf(m_поля.Com[уровень]);
        m_коды[часть->часть] = позиция >= 0
                                   ? частьКода(список.данные[позиция].code.mid(часть->начало, ширина), ширина)
                                   : QString(ширина, u'0');
    }
    if (уровень <= 2 || (уровень >= 5 && уровень <= 9)) НайтиВКладр();
}

void УровниАдреса::НайтиВКладр() {
    if (!m_открыт) return;
    bool изменено = КлючПоиска() != ПоследнийКлюч();
    // The house texts are not part of the key, so they are compared separately. They are
    // remembered per object while the key is static, so a new object with a house text searches
    // even when the key is unchanged.
    for (int i = 0; i < 3; ++i) изменено = изменено || m_поля.Com[7 + i] != m_тегиДома[i];
    if (изменено) {
        const AddressClassifier& к = *m_классификатор;
        const QString& r = m_коды[Регион];
        const QString& d = m_коды[Район];
        const QString& c = m_коды[Город];
        const QString& l = m_коды[НаселенныйПункт];
        const QString& s = m_коды[Улица];
        m_label2Виден = false;
        std::optional<СтрокаКладр> найдена;
        // With a street code, only a row whose name and type equal the street text is accepted. A
        // street text that matched no item has code 0000, so the place itself is looked up.
        if (s != u"0000") {
            for (const СтрокаКладр& строка : к.улица(r, d, c, l, s))
                if (строка.name + u' ' + строка.socr == m_поля.Com[6]) {
                    найдена = строка;
                    break;
                }
        } else if (const QList<СтрокаКладр> место = к.место(r, d, c, l); !место.isEmpty()) {
            найдена = место.first();
        }
        if (найдена) {
            показатьСтроку(*найдена);
        } else {
            m_поля.Index1.clear();
            m_поля.Txt1.clear();
            m_поля.Txt2.clear();
        }
        // The house.
        m_коды[Дом] = QStringLiteral("0000");
        QString части[3];
        bool искать = false;
        for (int i = 0; i < 3; ++i) {
            части[i] = ОбрезатьПробелы(m_поля.Com[7 + i]);
            m_тегиДома[i] = m_поля.Com[7 + i];
            // A part counts with at most one blank: "12 д" starts a search, "12 д 3" alone does
            // not. One such part is enough, and then all three go into the house key.
            искать = искать || (!части[i].isEmpty() && части[i].count(u' ') <= 1);
        }
        if (искать) {
            const QList<СтрокаКладр> дома = к.дома(r, d, c, l, s);
            const int i = дома.isEmpty() ? -1 : НайтиДом(дома, КлючДома(части[0], части[1], части[2]));
            if (i >= 0) {
                // The house row's own index and codes replace those of the street or place shown
                // above.
                показатьСтроку(дома[i]);
                m_коды[Дом] = частьКода(дома[i].code.mid(15, 4), 4);
                m_label2Виден = true;
                m_label2Текст = QStringLiteral("Дом в кладр (для сведения): ") + QString(дома[i].name).remove(u' ');
            }
        }
    }
    // The key is read after the house part is settled. Taken earlier, it would differ from the
    // next call's key whenever that part changed, and the look-up would repeat.
    ПоследнийКлюч() = КлючПоиска();
}
