#include "plan/CurrentDescriptions.h"

#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "plan/GenerationChange.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"

int ТекущиеОписанияПлана::fieldCount() const { return ЧислоЗакладок(); }
int ТекущиеОписанияПлана::НачалоРаздела(int s) const { return ::НачалоРаздела(s); }
QString ТекущиеОписанияПлана::ЗаклРаздел(int d) const { return ::ЗаклРаздел(d); }
QString ТекущиеОписанияПлана::ЗаклИмя(int d) const { return ::ЗаклИмя(d); }
QString ТекущиеОписанияПлана::ЗаклНадпись(int d) const { return ::ЗаклНадпись(d); }
QString ТекущиеОписанияПлана::ЗаклПодсказка(int d) const { return ::ЗаклПодсказка(d); }
QString ТекущиеОписанияПлана::ЗаклВид(int d) const { return ::ЗаклВид(d); }
QString ТекущиеОписанияПлана::ЗаклРазмер(int d) const { return ::ЗаклРазмер(d); }
void ТекущиеОписанияПлана::УстановитьЗаклРазмер(int d, const QString& size) { ::УстановитьЗаклРазмер(d, size); }
float ТекущиеОписанияПлана::ЗаклВысота(int d) const { return static_cast<float>(ЧислоОписания(::ЗаклВысота(d))); }
void ТекущиеОписанияПлана::УстановитьЗаклВысота(int d, float height) {
    ::УстановитьЗаклВысота(d, QString::number(height));
}
QString ТекущиеОписанияПлана::ЗаклВыделение(int d) const { return ::ЗаклВыделение(d); }
QString ТекущиеОписанияПлана::ЗаклРежим(int d) const { return ::ЗаклРежим(d); }
QString ТекущиеОписанияПлана::ЗаклСПодобъектами(int d) const { return ::ЗаклСПодобъектами(d); }
QString ТекущиеОписанияПлана::ЗаклМаксДлина(int d) const { return ::ЗаклМаксДлина(d); }
QString ТекущиеОписанияПлана::ЗаклСправочник(int d) const { return ::ЗаклСправочник(d); }
QString ТекущиеОписанияПлана::ЗаклРезерв(int d) const { return ::ЗаклРезерв(d); }

int ТекущиеОписанияПлана::columnCount() const { return ЧислоГраф(); }
QString ТекущиеОписанияПлана::ГрафТаблица(int c) const { return ::ГрафТаблица(c); }
QString ТекущиеОписанияПлана::ГрафИмя(int c) const { return ::ГрафИмя(c); }
QString ТекущиеОписанияПлана::ГрафНадпись(int c) const { return ::ГрафНадпись(c); }
QString ТекущиеОписанияПлана::ГрафШирина(int c) const { return ::ГрафШирина(c); }
void ТекущиеОписанияПлана::УстановитьГрафШирина(int c, const QString& percent) { ::УстановитьГрафШирина(c, percent); }
QString ТекущиеОписанияПлана::ГрафШиринаИсходная(int c) const { return ::ГрафШиринаИсходная(c); }
QString ТекущиеОписанияПлана::ГрафРедактор(int c) const { return ::ГрафРедактор(c); }
QString ТекущиеОписанияПлана::ГрафФормат(int c) const { return ::ГрафФормат(c); }
QString ТекущиеОписанияПлана::ГрафМаксДлина(int c) const { return ::ГрафМаксДлина(c); }
QString ТекущиеОписанияПлана::ГрафСправочник(int c) const { return ::ГрафСправочник(c); }

int ТекущиеОписанияПлана::НомерЗакладки(const QString& key) { return ::НомерЗакладки(key); }
std::optional<int> ТекущиеОписанияПлана::НомерНачальныйТаблицы(const QString& tableKey, bool reset) {
    return ::НомерНачальныйТаблицы(tableKey, reset);
}
int ТекущиеОписанияПлана::НомерГрафы(const QString& tableKey, const QString& columnKey) {
    return ::НомерГрафы(tableKey, columnKey);
}
int ТекущиеОписанияПлана::ВерсияXML() const { return ::ВерсияXML(); }

// ---------------------------------------------------------------------------------------

СредаОписаний::СредаОписаний(PlanDocument& план, ТаблицаРастров& растры) : m_plan(план), m_rasters(растры) {}

int СредаОписаний::ЧислоПолей() const { return ЧислоЗакладок(); }
QString СредаОписаний::ЗаклИмя(int d) const { return ::ЗаклИмя(d); }
QString СредаОписаний::ЗаклРаздел(int d) const { return ::ЗаклРаздел(d); }
QString СредаОписаний::ЗаклВид(int d) const { return ::ЗаклВид(d); }
int СредаОписаний::НомерЗакладки(const QString& key) const { return ::НомерЗакладки(key); }

QStringList СредаОписаний::ГрафыТаблицы(const QString& tableKey) const {
    QStringList keys;
    const PlanDescriptions::Columns columns = m_descriptions.columnsOf(::НомерЗакладки(tableKey));
    for (int c = columns.first; c >= 0 && c < columns.first + columns.count; ++c)
        keys << ::ГрафИмя(c);
    return keys;
}

int СредаОписаний::НомерГрафы(const QString& tableKey, const QString& columnKey) const {
    return ::НомерГрафы(tableKey, columnKey);
}

QString СредаОписаний::РедакторГрафы(const QString& tableKey, int column) const {
    const std::optional<int> first = ::НомерНачальныйТаблицы(tableKey);
    if (!first || column < 1)
        return {};
    const int c = *first + column - 1;
    return ::ГрафТаблица(c).compare(tableKey, Qt::CaseInsensitive) == 0 ? ::ГрафРедактор(c) : QString();
}

int СредаОписаний::ВерсияXML() const { return ::ВерсияXML(); }

void СредаОписаний::СменитьВерсиюXML(int generation) {
    УстановитьВерсиюXML(generation);
    ИзменитьВерсиюXML();
}

QString СредаОписаний::ТекстВерсии(int generation) const {
    return НайтиВКлассификатореТекст(КодВерсии(generation), QStringLiteral("dVersion"));
}

void СредаОписаний::ПредупредитьОНовойВерсииXML() { СменаВерсии::ПредупредитьОНовойВерсииXML(); }

void СредаОписаний::ОчиститьРедактор() {
    m_plan.reset();
    m_rasters.очистить();
}

void СредаОписаний::ПостроитьРаздел() { СоздатьПоляПлана(m_plan, m_descriptions, 0); }

void СредаОписаний::запомнитьПараметрыXML() {
    ::запомнитьПараметрыXML([this](int d) { return m_plan.value(d); });
}
