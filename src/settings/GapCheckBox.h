#pragma once

#include <QCheckBox>
#include <QPointer>

// A check box whose caption has runs of spaces under lists laid over it
// ("系統番号を、　　　コマ目に表示する。"): the words after each run are
// drawn right after its list (CaptionLayout), so they are never hidden.
class GapCheckBox : public QCheckBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GapCheckBox)

public:
    explicit GapCheckBox(const QString& caption, QWidget* parent = nullptr);

    // Siblings lying over the runs of spaces, in order.
    void SetGapControls(const QList<QWidget*>& controls);

    // The right edge of the caption's last word.
    int CaptionRight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect TextArea() const;
    QList<QRect> GapRects() const;

    QList<QPointer<QWidget>> gaps_;
};
