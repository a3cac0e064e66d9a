#pragma once

#include <QDialog>
#include <cstdint>

class QPushButton;
class TLinkLabel;

// The About box: title, version, contact links and the machine's physical memory, on layouts
// in the desktop's font; OK closes it on Enter and Esc alike.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent);

private:
    void lblMailClick();
    void lblInternetClick();

    TLinkLabel* lblMail;
    TLinkLabel* lblInternet;
    QPushButton* btnOk;
};

// The whole installed physical memory in bytes.
uint64_t TotalPhysicalMemory();
// The About box's memory line for a memory of `bytes`, in kilobytes grouped by thousands.
QString MemoryLine(uint64_t bytes);
