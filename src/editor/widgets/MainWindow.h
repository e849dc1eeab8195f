#pragma once

#include <QMainWindow>

// The main window of the program: the plan's sections as tabs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
