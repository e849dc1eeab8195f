/*
 * Turns the present state of a controlling field into an ordered list of enable and disable steps,
 * without touching a control itself. A caller asks for one changed field or for a whole section;
 * both look up the rule's number as a position in the key list and run it in a Cascade, which
 * appends steps and passes on to follow-up rules. The Cascade also remembers which value controls
 * it has set, because the steps are not applied until the run ends and a follow-up rule must see
 * their effect. Steps may name a field repeatedly, so they have to be applied in order, the last
 * one deciding.
 */
#include <QHash>

#include "model/FieldAvailability.h"

#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"

namespace {

const QString ГалочкаДа = QStringLiteral("ГалочкаДа");
const QString ГалочкаНет = QStringLiteral("ГалочкаНет");

bool isCheckBox(const QString& kind) { return kind == ГалочкаДа || kind == ГалочкаНет; }

// One computation: the steps so far and the enabled state of value controls they set.
class Cascade {
public:
    // Keeps a reference to the reader, not a copy, so the reader must outlive the computation.
    Cascade(int version, const ЧтениеЭкземпляра& read) : m_version(version), m_read(read) {}

    QList<ШагДоступности> steps;

    void applyRule(int rule);

private:
    int d(const char16_t* key) const { return НомерЗакладки(QString::fromUtf16(key)); }

    bool valueEnabled(int record) const {
        // A state set earlier in this run wins over the control's own, which is still the old one.
        // Without this, rule 1 after rule 0 would read a field just disabled as if it were
        // enabled.
        const auto it = m_valueEnabled.constFind(record);
        if (it != m_valueEnabled.constEnd())
            return it.value();
        return m_read.доступно ? m_read.доступно(record) : true;
    }

    QString state(int record) const {
        // A missing field reads as empty text, which equals none of the codes the rules compare
        // with.
        if (record < 0)
            return {};
        const QString value = m_read.значение ? m_read.значение(record) : QString();
        return СостояниеУправляющегоПоля(record, value, valueEnabled(record));
    }

    // Sets the parts of one field; the button and the grid colour only where the field's
    // kind has them.
    void set(int record, int parts, bool enabled) {
        if (record < 0)
            return;
        const QString& kind = ЗаклВид(record);
        if (kind != QStringLiteral("Исправить"))
            parts &= ~ЧастьКнопка;
        if (kind != QStringLiteral("Таблица"))
            parts &= ~ЧастьЦветТаблицы;
        // The step is appended even when the field was set before: rule 0 covers fields that rules
        // 1 and 2 then set again, and the later step must win.
        steps.append({ШагДоступности::Вид::Поле, record, parts, enabled});
        // Follow-up rules ask about the value control, so a change to captions, hints or buttons
        // is not remembered.
        if (parts & ЧастьЗначение)
            m_valueEnabled.insert(record, enabled);
    }

    // Every record from the first key to the last, both included; a range whose end is
    // missing (or that runs backwards) is passed over.
    template <typename Condition>
    void setRange(const char16_t* first, const char16_t* last, int parts, Condition enabledFor) {
        const int a = d(first);
        const int b = d(last);
        // With a at least 0, the second test also catches a missing last key, whose index is
        // negative.
        if (a < 0 || b < a)
            return;
        for (int record = a; record <= b; ++record)
            set(record, parts, enabledFor(record));
    }

    int m_version;
    const ЧтениеЭкземпляра& m_read;
    QHash<int, bool> m_valueEnabled;
};

// Button and grid colour may be named for a mixed range, since set() strips them where the kind
// lacks them.
constexpr int ValueCaptionButton = ЧастьЗначение | ЧастьНадпись | ЧастьКнопка;
constexpr int AllParts = ЧастьЗначение | ЧастьНадпись | ЧастьПодсказка | ЧастьКнопка | ЧастьЦветТаблицы;
constexpr int ValueCaptionHint = ЧастьЗначение | ЧастьНадпись | ЧастьПодсказка;

// The numbers are positions in УправляющиеПоля, so the two must change together. Rule 0 leads to 1
// and 1 to 2, rule 3 to 6 in generation 8, and rule 4 to 5; each goes to a higher number, so the
// recursion ends.
void Cascade::applyRule(int rule) {
    switch (rule) {
    case 0: {
        const QString s = state(d(u"УУВыгрузитьУчасток"));
        setRange(u"УУЭтоСмежник", u"УУВходящийВЕЗП", ValueCaptionButton, [&](int) { return s == u"1"; });
        applyRule(1);
        break;
    }
    case 1: {
        const QString s = state(d(u"УУЭтоСмежник"));
        set(d(u"УУТипСмежника"), ЧастьЗначение, s == u"-1");
        set(d(u"УУЕЗВыгружать"), ЧастьЗначение, s == u"0" || s == u"2");
        set(d(u"УУВходящийВЕЗП"), ЧастьЗначение, s == u"2");
        applyRule(2);
        break;
    }
    case 2: {
        // Example: with "УУЭтоСмежник" at code 2, rule 1 enables "УУВходящийВЕЗП". If
        // "УУЕЗВыгружать" then reads "1", this rule disables that field again and enables the
        // range from "УУРазделитЕЗП" to "УУИсключЕЗ" instead.
        const QString s = state(d(u"УУЕЗВыгружать"));
        // The kind of refinement is read once, before any field is set.
        const int kindField = d(u"УУЭтоСмежник");
        const bool approximal = kindField >= 0 && valueEnabled(kindField) &&
                                НайтиВКлассификаторе(m_read.значение ? m_read.значение(kindField) : QString(),
                                                     ЗаклСправочник(kindField)) == u"2";
        set(d(u"УУВходящийВЕЗП"), ЧастьЗначение, s != u"1" && approximal);
        setRange(u"УУРазделитЕЗП", u"УУИсключЕЗ", ValueCaptionButton, [&](int) { return s == u"1"; });
        break;
    }
    case 3:
        if (m_version == 8) {
            const QString s = state(d(u"ОУВидИспользованияНовыйДАПр"));
            const int newKind = d(u"ОУВидИспользованияВидНовый");
            const int town = d(u"ОУВидыИспользованияГрадР");
            // Example with newKind 100, town 105 and the range ending at 110: state "1" enables
            // 100, "2" enables 101 to 104, "3" enables 105 to 110. If town is missing, "2" enables
            // everything after 100 and "3" nothing.
            setRange(u"ОУВидИспользованияВидНовый", u"ОУВидИспИндивОб", AllParts, [&](int f) {
                return (s == u"1" && f == newKind) || (s == u"2" && f > newKind && (town < 0 || f < town)) ||
                       (s == u"3" && town >= 0 && f >= town);
            });
            steps.append({ШагДоступности::Вид::УбратьКомбо, -1, 0, false});
            // Has to follow the range above, which also covers "ОУВидИспИндивОб": rule 6 gives
            // that field its final state.
            applyRule(6);
        } else {
            const QString s = state(d(u"ОУВидИспользованияНовыйДА"));
            set(d(u"ОУВидИспользованияВидНовый"), ЧастьЗначение, s == u"1");
            setRange(u"ОУВидИспользованияВид", u"ОУВидИспользованияВидДок", ЧастьЗначение | ЧастьНадпись,
                     [&](int) { return s == u"0"; });
        }
        break;
    case 4: {
        const QString s = state(d(u"ОУЛесВид"));
        setRange(u"ОУЛесЦель", u"ОУЛесВидыИсп", AllParts, [&](int) { return s == u"233001000000"; });
        applyRule(5);
        break;
    }
    case 5: {
        const int purpose = d(u"ОУЛесЦель");
        // Rule 4 may just have disabled the purpose field; the category is then disabled too,
        // whatever text the purpose still holds.
        const bool enabled = purpose >= 0 && valueEnabled(purpose) && state(purpose) == u"234001000000";
        set(d(u"ОУЛесКатегория"), ValueCaptionHint, enabled);
        break;
    }
    case 6: {
        const int box = d(u"ОУРеестрНомГрГал");
        // An unticked box and a disabled one both read "0". Without this separate test a disabled
        // box would enable "ОУВидИспИндивОб".
        const bool boxEnabled = box >= 0 && valueEnabled(box);
        const QString s = state(box);
        const int number = d(u"ОУРеестрНомГр");
        const int individual = d(u"ОУВидИспИндивОб");
        // Fields lying between the two named ones match neither condition and are disabled.
        setRange(u"ОУРеестрНомГр", u"ОУВидИспИндивОб", ValueCaptionHint, [&](int f) {
            return boxEnabled && ((f == number && s == u"1") || (f == individual && s == u"0"));
        });
        break;
    }
    default:
        break;
    }
}

}  // namespace

QStringList УправляющиеПоля(int версияXML) {
    if (версияXML < 5)
        return {};
    // The order is the rule numbering that applyRule switches on; a key inserted in the middle
    // would shift the later rules.
    QStringList keys = {QStringLiteral("УУВыгрузитьУчасток"), QStringLiteral("УУЭтоСмежник"),
                        QStringLiteral("УУЕЗВыгружать")};
    if (версияXML == 8)
        keys << QStringLiteral("ОУВидИспользованияНовыйДАПр") << QStringLiteral("ОУЛесВид")
             << QStringLiteral("ОУЛесЦель") << QStringLiteral("ОУРеестрНомГрГал");
    else if (версияXML >= 6)
        keys << QStringLiteral("ОУВидИспользованияНовыйДА");
    return keys;
}

bool ЭтоУправляющееПоле(const QString& ключ, int версияXML) { return УправляющиеПоля(версияXML).contains(ключ); }

bool ПравилаДоступностиДействуют(int версияXML) {
    const int set = НаборВИспользовании();
    return версияXML >= 5 && set >= 3 && set <= 5;
}

QString СостояниеУправляющегоПоля(int d, const QString& значение, bool доступно) {
    // Any text other than empty or "0" counts as ticked.
    if (isCheckBox(ЗаклВид(d)))
        return доступно && !значение.isEmpty() && значение != u"0" ? QStringLiteral("1") : QStringLiteral("0");
    if (!доступно)
        return {};
    return НайтиВКлассификаторе(значение, ЗаклСправочник(d));
}

QList<ШагДоступности> ДоступностьПоля(int версияXML, int d, const ЧтениеЭкземпляра& чтение) {
    if (!ПравилаДоступностиДействуют(версияXML))
        return {};
    const int rule = int(УправляющиеПоля(версияXML).indexOf(ЗаклИмя(d)));
    if (rule < 0)
        return {};
    Cascade cascade(версияXML, чтение);
    cascade.applyRule(rule);
    return cascade.steps;
}

QList<ШагДоступности> ДоступностьРаздела(int версияXML, const QString& ключРаздела, const ЧтениеЭкземпляра& чтение) {
    if (!ПравилаДоступностиДействуют(версияXML))
        return {};
    // One Cascade serves the whole section, so a later rule sees what earlier ones set. Chained
    // rules run again on their own turn: if the section holds the first three keys, the order is
    // 0, 1, 2, then 1, 2, then 2.
    Cascade cascade(версияXML, чтение);
    const QStringList keys = УправляющиеПоля(версияXML);
    for (int rule = 0; rule < keys.size(); ++rule) {
        const int d = НомерЗакладки(keys.at(rule));
        if (d < 0 || ЗаклРаздел(d) != ключРаздела)
            continue;
        cascade.applyRule(rule);
    }
    return cascade.steps;
}

bool ИтогДоступности::записано(int d, ЧастьПоля часть) const {
    const auto it = части.constFind(d);
    return it != части.constEnd() && it->contains(часть);
}

bool ИтогДоступности::доступно(int d, ЧастьПоля часть, bool otherwise) const {
    const auto it = части.constFind(d);
    if (it == части.constEnd())
        return otherwise;
    // A field can be present with this part unwritten, so the fallback is needed here as well.
    return it->value(часть, otherwise);
}

// Example: a step with parts 3 disabled, then one with part 1 enabled for the same field, leaves
// the value enabled and the caption disabled.
ИтогДоступности СвестиШаги(const QList<ШагДоступности>& шаги) {
    ИтогДоступности итог;
    for (const ШагДоступности& step : шаги) {
        if (step.вид != ШагДоступности::Вид::Поле)
            continue;
        for (int part : {ЧастьЗначение, ЧастьНадпись, ЧастьПодсказка, ЧастьКнопка, ЧастьЦветТаблицы})
            if (step.части & part)
                итог.части[step.d][part] = step.доступно;
    }
    return итог;
}
