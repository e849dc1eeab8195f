#pragma once

class MainWindow;

// The exchange with the portal in the main window: keyMail opens the exchange window on the
// current plan; the send panel's buttons btnSend, btnRefresh, btnInfo press its commands; the
// panel's status, counts and buttons follow the exchange log.
void ЗарегистрироватьОбмен(MainWindow& window);
