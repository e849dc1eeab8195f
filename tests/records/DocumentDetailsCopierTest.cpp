/*
 * Checks how a copier gathers the documents that can be copied into a target, which is either a
 * field or a table row. копировать first makes sure that the target can hold a document, asks
 * before replacing a filled one, then hands the candidates from table rows and field pairs to the
 * chooser, and passes the chosen one to the target's window for editing. The prompter and the
 * chooser are stand-alone objects that the copier is not given, so a test must create them before
 * the call that needs them. Messages pile up in the prompter, hence the growing counts within a
 * test.
 */
#include <gtest/gtest.h>

#include "records/DocumentDetailsCopier.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "records/PlanDocumentWindow.h"
#include "support/FixtureDescriptions.h"

namespace {

// Follows the message about a field without a document when section 4 is selected, the one with
// two instances in CopyFixture.
const QString Hint = "\r\nЕсли Вы хотите скопировать сведения, содержащиеся на другой вкладке данного раздела, "
                     "нажмите кнопку \"Копировать из другой вкладки...\".";

// Adds a field record with a link (item 12).
int addLinked(FixtureDescriptions& descriptions, int section, const QString& key, const QString& kind,
              const QString& link, const QString& caption = {}) {
    // The link goes into classifier. An XML field carries the sort of document there, such as
    // DocumentD, and its text field carries the key of that XML field, which is what makes the two
    // a pair.
    FixtureDescriptions::Field field;
    field.key = key;
    field.kind = kind;
    field.classifier = link;
    field.caption = caption;
    return descriptions.addField(section, field);
}

// Source documents in a table of the source data, a document field pair of the formed
// parcels (two instances) and a few fields that hold no document.
struct CopyFixture {
    FixtureDescriptions descriptions;
    PlanDocument plan;
    int documents = -1;
    int docField = -1;
    int docText = -1;
    int plain = -1;
    int noLink = -1;
    int nameCol = 0, detailsCol = 0, xmlCol = 0;

    // Fields and columns are described first because the values and the grid are then created
    // under the numbers this returns.
    CopyFixture() {
        FixtureDescriptions::Field table;
        table.key = "ИДДокументы";
        table.kind = "Таблица";
        table.subObjects = "1";
        table.size = "3";
        documents = descriptions.addField(2, table);
        // The zero-width XML column names its two text columns in classifier, separated by a
        // space. That ties the parts of a row together: the text of a candidate is made from the
        // name and details, its content from the XML.
        descriptions.addColumns("ИДДокументы",
                                {{.key = "ИДДНаимДокумента", .editor = "20", .classifier = "Input_Data/Documents/Document"},
                                 {.key = "ИДДРеквДокумента", .editor = "20", .classifier = "Input_Data/Documents/Document"},
                                 {.key = "ИДДДокументXML", .width = "0", .classifier = "ИДДНаимДокумента ИДДРеквДокумента"}});
        docField = addLinked(descriptions, 4, "ОУАдресДокументXML", "Исправить", "DocumentD");
        docText = addLinked(descriptions, 4, "ОУАдресДокумент", "Текст", "ОУАдресДокументXML");
        plain = descriptions.addField(4, "ОУПрочее", "Текст");
        // Same kind as docField but without a link, so as a target it leads to the message that
        // the field holds no document.
        noLink = descriptions.addField(4, "ОУБезСсылки", "Исправить");
        plan.reset();
        plan.УстановитьЭкземпляр(4, 1, true);
        plan.УстановитьЭкземпляр(4, 2, true);
        plan.УстановитьЧислоЭкземпляров(4, 2);
        for (int j = 1; j <= 2; ++j)
            for (int d : {docField, docText, plain, noLink})
                plan.createValue(НомерЭлемента(j, d));
        // Rows are filled from 1, so three documents need a grid of four.
        plan.createGrid(documents, 4, 4);
        nameCol = descriptions.НомерГрафы("ИДДокументы", "ИДДНаимДокумента");
        detailsCol = descriptions.НомерГрафы("ИДДокументы", "ИДДРеквДокумента");
        xmlCol = descriptions.НомерГрафы("ИДДокументы", "ИДДДокументXML");
        // The ENTER mark at the end of the XML is not part of the document and must be gone from
        // the offered entry. Row 2 has no details, so its text is the name alone, without a comma.
        // Row 3 has XML but dashes for its text, so it is not offered.
        row(1, "Паспорт", "45 00 123456", "<Document>1</Document><ENTER>");
        row(2, "Свидетельство", "", "<Document>2</Document>");
        row(3, "-", "-", "<Document>3</Document>");
        // Filling the grid must not count as a change, as the tests use this flag to show that
        // копировать left the plan alone.
        plan.УстановитьПланИзменен(false);
    }
    void row(int r, const QString& name, const QString& details, const QString& xml) {
        TextGrid* grid = plan.grid(documents);
        grid->setText(r, nameCol, name);
        grid->setText(r, detailsCol, details);
        grid->setText(r, xmlCol, xml);
    }
};

class ChoosingChooser final : public DocumentChooser {
public:
    // The answer is an index into the offered list, counted from 0, or nullopt when nothing is
    // picked. m_installed is declared last, so the chooser is registered after its other members
    // are ready and before they are destroyed the registration ends.
    explicit ChoosingChooser(std::optional<int> answer) : m_answer(answer), m_installed(*this) {}
    std::optional<int> выбрать(const QList<ЗаписьХранилища>& list, DocumentWindow&) override {
        shown = list;
        return m_answer;
    }
    QList<ЗаписьХранилища> shown;

private:
    std::optional<int> m_answer;
    Service<DocumentChooser>::Scope m_installed;
};

TEST(DocumentDetailsCopier, DocumentFieldOffersSourceDocumentRows) {
    CopyFixture f;
    ScriptedPrompter prompts;
    PlanDocumentWindow window(f.plan, f.descriptions);
    ChoosingChooser chooser(std::nullopt);
    DocumentDetailsCopier copier(window);
    // A row of -1 means that the target is the field itself; a table target gives its row number
    // instead.
    copier.копировать(f.docField, -1);
    EXPECT_EQ(copier.вид(), "Document");
    EXPECT_EQ(copier.ТекущееПоле(), f.docField);
    // Given one half of the pair, the copier finds the other through the link.
    EXPECT_EQ(copier.ТекущееПолеТекста(), f.docText);
    ASSERT_EQ(chooser.shown.size(), 2);  // the row of dashes is no document
    EXPECT_EQ(chooser.shown[0].ТекстДокумента, "Паспорт, 45 00 123456");
    EXPECT_EQ(chooser.shown[0].XMLДокумента, "<Document>1</Document>");
    EXPECT_EQ(chooser.shown[0].НомерСтроки, 1);
    EXPECT_EQ(chooser.shown[0].НомерЗаписи, f.documents);
    EXPECT_EQ(chooser.shown[1].ТекстДокумента, "Свидетельство");
    // The target is empty, so there is no question about replacing.
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_FALSE(f.plan.ПланИзменен());
}

TEST(DocumentDetailsCopier, TableRowNeverOffersItselfButOtherRowsAndInstances) {
    CopyFixture f;
    f.plan.setValue(НомерЭлемента(2, f.docField), "<Document>9</Document>");
    f.plan.setValue(НомерЭлемента(2, f.docText), "Доверенность");
    // Instance 1 is addressed by the bare field index, instance 2 through НомерЭлемента.
    f.plan.setValue(f.docField, "<Document>8</Document>");
    f.plan.setValue(f.docText, "-");
    ScriptedPrompter prompts;
    prompts.answer(Answer::Ok);
    PlanDocumentWindow window(f.plan, f.descriptions);
    ChoosingChooser chooser(std::nullopt);
    DocumentDetailsCopier copier(window);
    // Row 1 is filled, so the scripted Ok is needed to get as far as the chooser.
    copier.копировать(f.documents, 1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Заменять сведения электронного документа в данной строке?");
    QStringList texts;
    for (const auto& entry : chooser.shown)
        texts.append(entry.ТекстДокумента);
    // Row 1 is the target; instance 1's field holds "-" as its text: no candidate.
    EXPECT_EQ(texts, (QStringList{"Свидетельство", "Доверенность"}));
    // A candidate from a field has no row.
    EXPECT_EQ(chooser.shown[1].НомерСтроки, -1);
    EXPECT_EQ(chooser.shown[1].НомерВкладки, 6);  // the fifth section's second tab
    // The same field, from its other instance: instance 1 is offered from instance 2.
    f.plan.setValue(f.docText, "Паспорт РФ");
    // The target is named by its text half this time, yet the copier settles on the XML half as
    // the current field.
    copier.копировать(НомерЭлемента(2, f.docText), -1);
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].text, "Поле уже заполнено! Заменять сведения?");
    EXPECT_EQ(copier.ТекущееПоле(), НомерЭлемента(2, f.docField));
    texts.clear();
    for (const auto& entry : chooser.shown)
        texts.append(entry.ТекстДокумента);
    // Row 1 is back because the table is no longer the target, Доверенность is out because
    // instance 2 now is, and instance 1 comes in since its text is no longer a dash.
    EXPECT_EQ(texts, (QStringList{"Паспорт, 45 00 123456", "Свидетельство", "Паспорт РФ"}));
}

TEST(DocumentDetailsCopier, DashInTargetRowCountsAsFilled) {
    CopyFixture f;
    ScriptedPrompter prompts;
    prompts.answer(Answer::Cancel);
    PlanDocumentWindow window(f.plan, f.descriptions);
    // It would pick the first entry, so the empty list below shows that Cancel ended the copy
    // before the chooser was reached.
    ChoosingChooser chooser(0);
    DocumentDetailsCopier copier(window);
    // Row 3 is not offered as a source, but as a target it still brings up the question.
    copier.копировать(f.documents, 3);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, "Заменять сведения электронного документа в данной строке?");
    EXPECT_TRUE(chooser.shown.isEmpty());  // cancelled before the chooser
    EXPECT_FALSE(f.plan.ПланИзменен());
}

TEST(DocumentDetailsCopier, Messages) {
    struct Case {
        int section;  // the selected tab
        bool table;
        QString expected;
    };
    CopyFixture f;
    const Case cases[] = {
        {4, false, "Поле не содержит сведений электронного документа!" + Hint},
        {2, false, "Поле не содержит сведений электронного документа!"},
        {2, true, "В таблице не содержится сведений электронного документа!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        ScriptedPrompter prompts;
        PlanDocumentWindow window(f.plan, f.descriptions);
        // The selected section decides on the hint, not the section of the target: noLink belongs
        // to section 4 in both field cases, and the hint is missing once section 2 is selected.
        window.setSelectedSection(c.section);
        DocumentDetailsCopier copier(window);
        // The row number alone picks the wording for tables; plain is an ordinary text field.
        copier.копировать(c.table ? f.plain : f.noLink, c.table ? 1 : -1);
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text, c.expected);
    }
    ScriptedPrompter prompts;
    PlanDocumentWindow window(f.plan, f.descriptions);
    DocumentDetailsCopier copier(window);
    copier.копировать(f.plain, -1);
    EXPECT_EQ(prompts.shown().last().text, "Поле не содержит сведений электронного документа!");
    // With the table cleared, both instances of the field pair still being empty, no candidate is
    // left.
    f.plan.grid(f.documents)->clearData();
    copier.копировать(f.docField, -1);
    EXPECT_EQ(prompts.shown().last().text, "Не найдены документы, подходящие для копирования!");
}

TEST(DocumentDetailsCopier, UntilTheChooserAndEditingLandTheCopySaysSo) {
    CopyFixture f;
    ScriptedPrompter prompts;
    PlanDocumentWindow window(f.plan, f.descriptions);
    DocumentDetailsCopier copier(window);
    // There are candidates but no chooser is registered yet, so the copier reports that instead of
    // offering them.
    copier.копировать(f.docField, -1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, ВыборДокументаНедоступен);
    ChoosingChooser chooser(1);
    copier.копировать(f.docField, -1);
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].text, КопированиеНедоступно);
    // The current field is given up here, whereas after a chooser without an answer it stays set.
    EXPECT_EQ(copier.ТекущееПоле(), -1);
    EXPECT_FALSE(f.plan.ПланИзменен());
}

// Links beginning with Document are reduced to that one kind, so a DocumentP source can be offered
// for a DocumentD target. Other links stay as they are, and the comparison is case-sensitive:
// documentd is left alone.
TEST(DocumentDetailsCopier, KindsOfLinks) {
    EXPECT_EQ(DocumentDetailsCopier::ВидСсылки("DocumentP"), "Document");
    EXPECT_EQ(DocumentDetailsCopier::ВидСсылки("DocumentSimple"), "Document");
    EXPECT_EQ(DocumentDetailsCopier::ВидСсылки("Document"), "Document");
    EXPECT_EQ(DocumentDetailsCopier::ВидСсылки("Адрес05"), "Адрес05");
    EXPECT_EQ(DocumentDetailsCopier::ВидСсылки("documentd"), "documentd");
}

}  // namespace

namespace {

// A sub-document window: its own description with a declarant's document field pair.
class FakeSubWindow final : public DocumentWindow {
public:
    FakeSubWindow() : m_inner(m_plan, m_descriptions) {
        docField = addLinked(m_descriptions, 0, "Declarant/Person/Document", "Исправить", "DocumentD",
                             "Документ, удостоверяющий личность");
        docText = addLinked(m_descriptions, 0, "Declarant/Person/Document/XMLText", "Текст", "Declarant/Person/Document");
        other = addLinked(m_descriptions, 0, "Declarant/Agent/Document", "Исправить", "DocumentP", "Представитель");
        otherText = addLinked(m_descriptions, 0, "Declarant/Agent/Document/XMLText", "Текст", "Declarant/Agent/Document");
        for (int d = 0; d < m_descriptions.fieldCount(); ++d)
            m_plan.createValue(d);
        // Just the agent's pair is filled, which makes it the one candidate of this window; the
        // declarant's pair stays empty and serves as the target.
        m_plan.setValue(other, "<Document>agent</Document>");
        m_plan.setValue(otherText, "Доверенность представителя");
    }
    bool главное() const override { return false; }
    QString заголовок() const override { return "Заявление"; }
    int числоПолей() const override { return m_inner.числоПолей(); }
    // A field that m_inner puts in no section keeps an empty one; the others move to Declarant,
    // the key of the single tab below.
    QString разделПоля(int i) const override { return m_inner.разделПоля(i).isEmpty() ? "" : "Declarant"; }
    QString ключПоля(int i) const override { return m_inner.ключПоля(i); }
    QString подписьПоля(int i) const override { return m_inner.подписьПоля(i); }
    QString видПоля(int i) const override { return m_inner.видПоля(i); }
    QString сПодобъектами(int i) const override { return m_inner.сПодобъектами(i); }
    QString ссылкаПоля(int i) const override { return m_inner.ссылкаПоля(i); }
    // No columns and no tables are reported, so candidates from this window can come from field
    // pairs alone.
    int числоГраф() const override { return 0; }
    QString таблицаГрафы(int) const override { return {}; }
    QString ключГрафы(int) const override { return {}; }
    QString редакторГрафы(int) const override { return {}; }
    QString ссылкаГрафы(int) const override { return {}; }
    std::optional<int> НомерНачальныйТаблицы(const QString&) override { return std::nullopt; }
    int НомерГрафы(const QString&, const QString&) override { return 0; }
    QList<Вкладка> вкладки() const override { return {{"Declarant", "Заявитель"}}; }
    bool экземплярЕсть(const QString&, int) const override { return false; }
    // The section counts as repeatable, and still the message for this window comes without the
    // hint.
    bool выбранныйРазделПовторяемый() const override { return true; }
    QString значение(int n) const override { return m_plan.value(n); }
    const TextGrid* таблица(int) const override { return nullptr; }
    // Keeps what the copier passed on instead of editing, so the test can compare the entry and
    // both field numbers.
    void редактироватьКопию(const ЗаписьХранилища& source, int field, int text) override {
        copied = source;
        target = {field, text};
    }

    int docField = -1, docText = -1, other = -1, otherText = -1;
    ЗаписьХранилища copied;
    // Not a pair of field numbers, so a call that was never made shows up in the comparison.
    QPair<int, int> target{-9, -9};

private:
    FixtureDescriptions m_descriptions;
    PlanDocument m_plan;
    // Built from the two members above, so it has to stay below them.
    PlanDocumentWindow m_inner;
};

TEST(DocumentDetailsCopier, TargetInSubDocumentWindowOffersBothWindowsMainFirst) {
    CopyFixture f;
    ScriptedPrompter prompts;
    PlanDocumentWindow window(f.plan, f.descriptions);
    FakeSubWindow sub;
    // Index 2 is the third entry: the two usable table rows of the main window come first, then
    // the agent's document.
    ChoosingChooser chooser(2);
    DocumentDetailsCopier copier(window, &sub);
    copier.копировать(sub.docField, -1);
    ASSERT_EQ(chooser.shown.size(), 3);
    EXPECT_EQ(chooser.shown[0].ОкноИсточника, "");
    // Refers into the chooser's list, which the next offer replaces, so it must not be used after
    // another копировать that reaches the chooser.
    const ЗаписьХранилища& own = chooser.shown[2];
    EXPECT_EQ(own.ТекстДокумента, "Доверенность представителя");
    // A field source is given by its negated index, while a table row carries the table's index
    // unchanged.
    EXPECT_EQ(own.НомерЗаписи, -sub.other);
    EXPECT_EQ(own.НомерВкладки, -1);
    EXPECT_EQ(own.ОкноИсточника, "Заявление");
    EXPECT_EQ(own.НадписьИсточника, "Представитель");
    // The sub-document window edits its own field pair from the chosen entry.
    EXPECT_EQ(sub.copied.XMLДокумента, "<Document>agent</Document>");
    EXPECT_EQ(sub.target, qMakePair(sub.docField, sub.docText));
    // Its messages carry no hint.
    copier.копировать(sub.docText + 5, -1);
    // Two more fields follow docText, so the number 5 further on lies past the last field and is
    // answered like a field without a document.
    EXPECT_EQ(prompts.shown().last().text, "Поле не содержит сведений электронного документа!");
}

}  // namespace
