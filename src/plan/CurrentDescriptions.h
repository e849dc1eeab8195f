/*
 * An adapter without data members, through which the editing engine reaches the global description
 * tables by way of the abstract PlanDescriptions. Records are addressed by number, and the
 * look-ups that take keys give such numbers. Sizes, heights and widths are the only values that
 * can be written one by one.
 */
#pragma once

#include "plan/PlanDescriptions.h"

// The description records of the schema generation in force: the program's current field
// and column tables (model/DescriptionTables.h), as the editing engine reads them.
class CurrentDescriptions final : public PlanDescriptions {
public:
    int fieldCount() const override;
    int НачалоРаздела(int s) const override;
    QString ЗаклРаздел(int d) const override;
    QString ЗаклИмя(int d) const override;
    QString ЗаклНадпись(int d) const override;
    QString ЗаклПодсказка(int d) const override;
    QString ЗаклВид(int d) const override;
    QString ЗаклРазмер(int d) const override;
    void УстановитьЗаклРазмер(int d, const QString& size) override;
    // The height travels as a number, while the size and the column width are passed as text.
    float ЗаклВысота(int d) const override;
    void УстановитьЗаклВысота(int d, float height) override;
    QString ЗаклВыделение(int d) const override;
    QString ЗаклРежим(int d) const override;
    QString ЗаклСПодобъектами(int d) const override;
    QString ЗаклМаксДлина(int d) const override;
    QString ЗаклСправочник(int d) const override;
    QString ЗаклРезерв(int d) const override;

    // Columns of the different tables share one numbering: c alone selects a column, and
    // ГрафТаблица names the table it belongs to.
    int columnCount() const override;
    QString ГрафТаблица(int c) const override;
    QString ГрафИмя(int c) const override;
    QString ГрафНадпись(int c) const override;
    QString ГрафШирина(int c) const override;
    void УстановитьГрафШирина(int c, const QString& percent) override;
    QString ГрафШиринаИсходная(int c) const override;
    QString ГрафРедактор(int c) const override;
    QString ГрафФормат(int c) const override;
    QString ГрафМаксДлина(int c) const override;
    QString ГрафСправочник(int c) const override;
    QString ГрафФильтрДокументов(int c) const override;

    // This look-up and the next two are not const, so they cannot be called through a const
    // reference.
    int НомерЗакладки(const QString& key) override;
    // A default argument is taken from the static type of the object, so this one should stay
    // equal to the one in PlanDescriptions.
    std::optional<int> НомерНачальныйТаблицы(const QString& tableKey, bool reset = false) override;
    int НомерГрафы(const QString& tableKey, const QString& columnKey) override;
    int ВерсияXML() const override;
    const НаборСправочников* справочники() const override;
    void ЗагрузитьНастройкиТаблиц() override;
};

// The current records; one object serves the whole program.
CurrentDescriptions& currentDescriptions();
