#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "geometry/PointSet.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/Paths.h"
#include "print/DrawingScale.h"
#include "print/PrintTemplates.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

// F9's question of the template kind as the engineer sees it: the real message box, its buttons
// named by their templates and pressed with the mouse.
class ScaleQuestion : public PlanFixture<СредаОписаний> {
protected:
    // F9 on the drawing's scale; the question box is answered by a click on `caption`. The
    // captions of its buttons in `captions`.
    void рассчитать(const QString& caption, QStringList& captions) {
        RealDialogs dialogs;
        modal::Driver watch([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            for (QAbstractButton* b : box->buttons())
                captions << b->text().remove(u'&');
            modal::screenshot("scale-question", box);
            return modal::click(box, caption);
        });
        НаборТочек набор;
        int n = элемент("ЧУМасштаб");
        РассчитатьМасштаб(m_env, набор, n);
        EXPECT_EQ(watch.answered(), 1);
    }
};

TEST_F(ScaleQuestion, TheWriterButtonComputesTheScaleAndCancelLeavesIt) {
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    строки("ЧУТочки", {{":ЗУ1", "н1", "0", "0", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н2", "300", "500", "точка", "черный", "сплошная", "черный"}});
    задать("ЧУМасштаб", "123");
    QStringList captions;
    рассчитать("Отмена", captions);
    EXPECT_EQ(captions.size(), 4);
    for (const char* caption : {"Шаблон Microsoft Word", "Шаблон Writer", "Шаблон Microsoft Excel", "Отмена"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(значение("ЧУМасштаб"), "123");
    EXPECT_EQ(m_status.texts().last(), "Масштаб не был рассчитан.");

    captions.clear();
    рассчитать("Шаблон Writer", captions);
    EXPECT_NE(значение("ЧУМасштаб"), "123");
    EXPECT_GT(значение("ЧУМасштаб").toInt(), 0) << значение("ЧУМасштаб").toStdString();
    EXPECT_EQ(m_status.texts().last(), "Масштаб рассчитан: " + значение("ЧУМасштаб"));
}
