#pragma once

#include <QLabel>
#include <QPointer>

// A label of a given size whose caption wraps at the original's 12-pixel
// line step, and may leave room for controls laid over it (CaptionLayout).
// text() stays the caption as given.
class WrapLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapLabel)

public:
    explicit WrapLabel(const QString& caption, QWidget* parent = nullptr);

    // Controls, siblings of the label, that lie over the runs of spaces of
    // the caption, in order.
    void SetGapControls(const QList<QWidget*>& controls);

    // The height the caption needs at the label's width.
    int NeededHeight() const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QRect> GapRects() const;

    QList<QPointer<QWidget>> gaps_;
};
