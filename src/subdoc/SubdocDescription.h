#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "model/ClassifierTable.h"
#include "plan/PlanDescriptions.h"

class SubdocOwner;

// The description of one sub-document editor window, as ЗаполнитьОписание builds it: the
// reduced catalogue (one kind, or the two settings tabs), the element records (sRM .. sOkrM),
// the column records (sZtM .. sFCadNTM), the classifiers, НачалоВида, the owner references
// and the flags of the load. It implements PlanDescriptions, so the section engine runs over
// it: a catalogue entry plays the part of a section.
class ОписаниеПоддокумента final : public PlanDescriptions {
public:
    // Items of an element record (ЗаписьЭлементаПоддокумента).
    enum Элемент { sRM, sIM, sCM, shm, sEM, iHM, iCcM, redM, sXMLM, sXMLOM, iorM, kolSimvM, idCSM,
                   VXMLM, sFCadNM, sFiltrM, sOkrM, ЭлементовЗаписи };
    // Items of a column record (ЗаписьГрафыПоддокумента).
    enum Графа { sZtM, sRtM, sItM, sCtM, iWtM, ICmm, iNmM, kolSimvTM, idCSTM, sXMLOTM, sFCadNTM,
                 ЭлементовГрафы };

    // --- Catalogue ------------------------------------------------------------------------
    int числоВидов() const { return int(КодВида.size()); }
    QStringList КодВида, ЗаголовокВида, ЯрлыкВида;
    // НачалоВида(k): first element record of entry k; entry числоВидов() holds the count.
    QVector<int> НачалоВида;

    // --- Element records ------------------------------------------------------------------
    // Item j of record d ("" out of range).
    QString элемент(int d, Элемент j) const;
    void установитьЭлемент(int d, Элемент j, const QString& value);
    // The loaded height (iHrM) and the first column record of a table field (iItM, -1 else).
    QString iHrM(int d) const { return d >= 0 && d < m_iHrM.size() ? m_iHrM.at(d) : QString(); }
    int iItM(int d) const { return d >= 0 && d < m_iItM.size() ? m_iItM.at(d) : -1; }
    // The array of one item over all records, as the window's arrays hold it.
    QStringList массивЭлементов(Элемент j) const;

    // --- Column records -------------------------------------------------------------------
    QString графа(int c, Графа j) const;
    void установитьГрафу(int c, Графа j, const QString& value);
    // The array of one item; ICmm, iNmM, kolSimvTM, idCSTM, sXMLOTM and sFCadNTM hold one
    // empty entry when the kind has no column records, the other arrays none.
    QStringList массивГраф(Графа j) const;

    // --- Lookups ---------------------------------------------------------------------------
    int НомерЗакладкиТаблицы(const QString& key) const;
    // Circular from the last hit; -1 when none (the last hit is kept then).
    int НомерРазделаМ(const QString& code);
    int последнийНайденныйРаздел() const { return m_последнийРаздел; }

    // --- Owner and flags -------------------------------------------------------------------
    // The owner of the sub-document: the main window or the parent editor; null when none.
    SubdocOwner* владелец = nullptr;
    bool главноеОкноВладелец = false;     // РодительскийРедактор is Nothing when true
    // ТаблицаВладельца: the owner's grid of element kMain when the value lives in a row.
    bool естьТаблицаВладельца = false;
    int элементТаблицыВладельца = -1;
    bool ЗаявительСхемы03 = false;
    // Toolbar buttons the load makes visible ("keySepDecl", "keyDeclarant", "keyDeclarantReq").
    QStringList видимыеКнопки;
    bool режимНастроек = false;

    // --- PlanDescriptions ------------------------------------------------------------------
    int fieldCount() const override { return int(m_записи.size()); }
    int НачалоРаздела(int s) const override;
    QString ЗаклРаздел(int d) const override { return элемент(d, sRM); }
    QString ЗаклИмя(int d) const override { return элемент(d, sIM); }
    QString ЗаклНадпись(int d) const override { return элемент(d, sCM); }
    QString ЗаклПодсказка(int d) const override { return элемент(d, shm); }
    QString ЗаклВид(int d) const override { return элемент(d, sEM); }
    QString ЗаклРазмер(int d) const override { return элемент(d, iHM); }
    void УстановитьЗаклРазмер(int d, const QString& size) override { установитьЭлемент(d, iHM, size); }
    float ЗаклВысота(int d) const override;
    void УстановитьЗаклВысота(int d, float height) override;
    QString ЗаклВыделение(int d) const override { return элемент(d, iCcM); }
    QString ЗаклРежим(int d) const override { return элемент(d, redM); }
    QString ЗаклСПодобъектами(int d) const override { return элемент(d, iorM); }
    QString ЗаклМаксДлина(int d) const override { return элемент(d, kolSimvM); }
    QString ЗаклСправочник(int d) const override { return элемент(d, idCSM); }
    QString ЗаклРезерв(int d) const override { return элемент(d, sFiltrM); }

    int columnCount() const override { return int(m_графы.size()); }
    QString ГрафТаблица(int c) const override { return графа(c, sRtM); }
    QString ГрафИмя(int c) const override { return графа(c, sItM); }
    QString ГрафНадпись(int c) const override { return графа(c, sCtM); }
    QString ГрафШирина(int c) const override { return графа(c, iWtM); }
    void УстановитьГрафШирина(int c, const QString& percent) override { установитьГрафу(c, iWtM, percent); }
    QString ГрафШиринаИсходная(int c) const override;
    QString ГрафРедактор(int c) const override { return графа(c, ICmm); }
    QString ГрафФормат(int c) const override { return графа(c, iNmM); }
    QString ГрафМаксДлина(int c) const override { return графа(c, kolSimvTM); }
    QString ГрафСправочник(int c) const override { return графа(c, idCSTM); }

    // Letter case ignored, first match; -1 when none.
    int НомерЗакладки(const QString& key) override;
    // Letter case ignored; nothing when the id owns no column records.
    std::optional<int> НомерНачальныйТаблицы(const QString& tableKey, bool reset = false) override;
    // Exact compare; the 1-based position among the table's column records, 0 when none.
    int НомерГрафы(const QString& tableKey, const QString& columnKey) override;
    int ВерсияXML() const override { return m_версияXML; }
    const НаборСправочников* справочники() const override { return &m_справочники; }
    // The sections are the catalogue entries: each present in a new document, one instance.
    int числоРазделов() const override { return числоВидов(); }
    QString ключРаздела(int s) const override { return КодВида.value(s); }
    QString ярлыкРаздела(int s) const override { return ЯрлыкВида.value(s); }
    QString заголовокРаздела(int s) const override { return ЗаголовокВида.value(s); }
    bool разделВНовомПлане(int s) const override { return s >= 0 && s < числоВидов(); }
    bool разделПовторяемый(int) const override { return false; }

private:
    friend class ПостроительОписанияПоддокумента;

    QVector<QStringList> m_записи;
    QStringList m_iHrM;
    QVector<int> m_iItM;
    QVector<float> m_высоты;
    QVector<QStringList> m_графы;
    QStringList m_iWtStartM;
    НаборСправочников m_справочники;
    int m_версияXML = 0;
    int m_последнийРаздел = 0;
};
