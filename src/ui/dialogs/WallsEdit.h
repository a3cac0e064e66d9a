#pragma once

#include "ui/dialogs/DialogFrame.h"

class QCheckBox;
class TPenGroup;
class TTarvoWalls;

// The plot area dialog: the fill, the outline pen and whether the plot area is drawn.
class TfrmWallsEdit : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmWallsEdit(QWidget* parent);

    void SetElement(TTarvoWalls& walls) { FWalls = &walls; }
    void LoadValues() override;
    void ApplyValues() override;

private:
    void shLineColorMouseDown();
    void shWallsColorMouseDown();

    TTarvoWalls* FWalls = nullptr;
    QWidget* tshMain;
    TColorSwatch* shWallsColor;
    QCheckBox* chbVisible;
    TPenGroup* gbLine;
};
