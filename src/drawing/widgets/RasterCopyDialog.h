#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "drawing/RasterCommands.h"

class QComboBox;
class QLabel;
class QPushButton;

// `frmImPic` "Копирование растра": the registered rasters of a plan in a list, the chosen one's
// image stretched in a preview below; OK gives the choice.
class RasterCopyDialog : public QDialog {
    Q_OBJECT
public:
    RasterCopyDialog(const std::vector<ПунктРастра>& пункты, const ТаблицаРастров& растры, QWidget* parent = nullptr);

    // The entry chosen when the dialog closed with OK; nothing otherwise.
    std::optional<ПунктРастра> выбор() const { return m_выбор; }

    QComboBox* list() const { return m_list; }
    QLabel* preview() const { return m_preview; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

    // The dialog of the raster commands: modal over `parent`.
    static std::optional<ПунктРастра> Выбрать(const std::vector<ПунктРастра>& пункты, const ТаблицаРастров& растры,
                                              QWidget* parent);

private:
    int выбранный() const;
    void показать(int index);
    void подтвердить();

    std::vector<ПунктРастра> m_пункты;
    const ТаблицаРастров& m_растры;
    std::optional<ПунктРастра> m_выбор;
    QComboBox* m_list = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};
