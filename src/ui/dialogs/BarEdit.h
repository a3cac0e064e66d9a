#pragma once

#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class QLineEdit;
class TPenGroup;
class TTarvoBar;
class TTarvoBarHeader;

// The bar dialog: a column's width, visibility, outline and label shadow, and its header and
// footer. One dialog serves both columns; only the window caption tells them apart.
class TfrmBarEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmBarEdit(QWidget* parent);

    void SetElement(TTarvoBar& bar) { FBar = &bar; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    // The controls of the header page or of the footer page.
    struct THeaderControls {
        QLineEdit* edCaption = nullptr;
        TAlignPad* gbAlign = nullptr;
        TNumberField* edHeight = nullptr;
        QCheckBox* chbVisible = nullptr;
        TFontButton* btnFont = nullptr;
    };

    THeaderControls AddHeaderPage(const QString& part, const QString& caption);
    static void LoadHeader(const THeaderControls& controls, const TTarvoBarHeader& header);
    static void ApplyHeader(const THeaderControls& controls, TTarvoBarHeader& header);
    void shFrameColorMouseDown();

    TTarvoBar* FBar = nullptr;
    QWidget* tshMain;
    TPenGroup* gbFrame;
    TNumberField* edWidth;
    QCheckBox* chbVisible;
    QCheckBox* chbShadow;
    THeaderControls FHeader;
    THeaderControls FFooter;
};
