/*
 * Fills one of two document tables of a plan from the other, in whichever direction the calculated
 * field asks for. СпискиДокументов picks the source, asks what to do with rows already in the
 * target, and passes the source rows to КопияСписка, which converts the attached file between
 * plain cells and a document's XML according to the plan's version. When the appendices are the
 * target, rows for the plan's own sections follow the copied ones. Renumbering comes last, once
 * the rows are in place.
 */
#include <array>

#include "calc/DocumentLists.h"

#include "app/TextHelpers.h"
#include "calc/AgreementAct.h"
#include "calc/CalculationRun.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

const QString ВидыФайлов = QStringLiteral("dApplied_file_kind");

// The name becomes the row's text; the section key is turned into a section number by НомерРаздела
// when the rows are added.
struct СвойДокумент {
    const char16_t* имя;
    const char16_t* раздел;
};

// The order here is the order in which the rows are appended.
constexpr std::array<СвойДокумент, 5> СвоиДокументы{{
    {u"Извещение о проведении собрания о согласовании местоположения границ земельных участков", u"Извещение"},
    {u"Протокол образования земельных участков", u"ПротоколОбразования"},
    {u"Акт о сдаче межевых знаков на наблюдение за сохранностью", u"АктСдачи"},
    {u"Схема расположения межевых знаков", u"СхемаМежЗн"},
    {u"Схема расположения земельных участков на кадастровом плане территории", u"СхемаКПТ"},
}};

class КопияСписка {
public:
    // Both tables are held by reference and must outlive the copier. `appendices` gives the
    // direction: true while СДПриложения is being filled.
    КопияСписка(ПрогонРасчета& прогон, TextGrid& target, const TextGrid& source, bool appendices)
        : m_прогон(прогон), m_target(target), m_source(source), m_appendices(appendices) {}

    void строка(int r) {
        const QString name = ОбрезатьПробелы(m_source.text(r, 1));
        // Rows whose name starts with these words, in upper or lower case, are kept out of the
        // appendices. Leaving before СтрокаДляЗаписи means no row is taken up for them.
        if (m_appendices && name.toLower().startsWith(QStringLiteral("кадастровая выписка")))
            return;
        const int row = СтрокаДляЗаписи(m_target);
        m_target.setText(row, 1, name);
        const int v = m_прогон.версия();
        // The two tables may differ in width, so the last column is worked out for each
        // separately. Below version 4 nothing but the name is copied.
        const int last = m_target.cols() - 1;
        const QString sourceLast = m_source.text(r, m_source.cols() - 1);
        if (v == 4) {
            m_target.setText(row, last, ОбрезатьПробелы(sourceLast));
        } else if (v >= 5 && m_appendices) {
            вПриложение(row, sourceLast);
        } else if (v >= 5) {
            // Version 8 has the file name in the last appendix column and no kind; the other
            // versions from 5 on have the file name last but one and the kind last. So a.pdf
            // becomes an AppliedFile element with Name alone in version 8, and an AppliedFilePDF
            // element with Kind and Name in version 6.
            const bool pdf = v != 8;
            const QString file = m_source.text(r, pdf ? m_source.cols() - 2 : m_source.cols() - 1);
            QString xml = QStringLiteral("<Document><Name>") + escapeXml(name) + QStringLiteral("</Name><AppliedFile");
            if (pdf)
                xml += QStringLiteral("PDF Kind=\"") + escapeXml(НайтиВКлассификаторе(sourceLast, ВидыФайлов), true) + u'"';
            xml += QStringLiteral(" Name=\"") + escapeXml(file, true) + QStringLiteral("\"/></Document>");
            // Line breaks that came in with the name become a marker in the stored XML, while the
            // name cell keeps them.
            m_target.setText(row, last, xml.replace(QStringLiteral("\r\n"), QStringLiteral("<ENTER>")));
        }
    }

private:
    // The attached file and its kind of a document's XML.
    void вПриложение(int row, const QString& stored) {
        // Text that does not load as XML, or that holds no file element, leaves the row with its
        // name alone.
        const std::optional<XmlDocument> document = ЗагрузитьXMLПоддокумента(stored);
        if (!document)
            return;
        const bool pdf = m_прогон.версия() != 8;
        const pugi::xml_node file =
            selectSingleNode(document->dom(), pdf ? QStringLiteral("//AppliedFilePDF") : QStringLiteral("//AppliedFile"))
                .node();
        if (!file)
            return;
        // The reverse of what строка builds: attributes go back to the columns it reads them from,
        // and the kind is looked up in the other direction.
        const int last = m_target.cols() - 1;
        if (hasAttribute(file, "Name"))
            m_target.setText(row, pdf ? m_target.cols() - 2 : last, attributeText(file, "Name"));
        if (hasAttribute(file, "Kind"))
            m_target.setText(row, last, НайтиВКлассификатореТекст(attributeText(file, "Kind"), ВидыФайлов));
    }

    ПрогонРасчета& m_прогон;
    TextGrid& m_target;
    const TextGrid& m_source;
    bool m_appendices;
};

void СвоиДокументыПлана(ПрогонРасчета& прогон, TextGrid& target) {
    for (const СвойДокумент& document : СвоиДокументы) {
        const int s = НомерРаздела(QString::fromUtf16(document.раздел));
        if (s < 0)
            continue;
        const QString name = QString::fromUtf16(document.имя);
        // The first instance gets the bare name and later ones a number, so instance 2 ends in "№
        // 2". In version 4 the XML states the number in an element of its own, and the name inside
        // it stays bare.
        for (int n : прогон.план().existingInstances(s)) {
            const int row = СтрокаДляЗаписи(target);
            target.setText(row, 1, n == 1 ? name : name + QStringLiteral(" № ") + QString::number(n));
            if (прогон.версия() == 4)
                target.setText(row, target.cols() - 1,
                               QStringLiteral("<Document><Code_Document>558502029900</Code_Document><Name>") +
                                   escapeXml(name) + QStringLiteral("</Name><Number>") + QString::number(n) +
                                   QStringLiteral("</Number></Document>"));
        }
    }
}

}  // namespace

ИтогРасчета СпискиДокументов(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const bool appendices = c.ключ == u"СДПриложения";
    TextGrid* target = прогон.план().grid(c.элемент);
    const TextGrid* source =
        прогон.таблица(appendices ? QStringLiteral("ИДДокументы") : QStringLiteral("СДПриложения"));
    if (!target)
        return ИтогРасчета::ОбщийКонец;
    // An empty source brings no question and clears nothing, though the appendices still get the
    // plan's own documents below.
    if (!ТаблицаПустая(source, 0)) {
        if (!ТаблицаПустая(target, 0)) {
            const Answer answer = prompter().message(
                QStringLiteral("Таблица перечня ") + (appendices ? QStringLiteral("приложений") : QStringLiteral("документов")) +
                    QStringLiteral(" не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", отменить "
                                   "расчет - \"Отмена\"."),
                MessageButtons::YesNoCancel, MessageIcon::Warning);
            if (answer == Answer::Cancel)
                return ИтогРасчета::Прервать;
            // Answer No falls through, so the copied rows join those already there.
            if (answer == Answer::Yes)
                ОчиститьТаблицу(*target, c.элемент, прогон.описания());
        }
        КопияСписка copy(прогон, *target, *source, appendices);
        for (int r = 1; r < source->rows(); ++r)
            copy.строка(r);
    }
    if (appendices)
        СвоиДокументыПлана(прогон, *target);
    прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
