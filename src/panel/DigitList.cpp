#include "DigitList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {

constexpr int kBorder = 2;
constexpr int kTextLeft = 1;
constexpr int kNotch = 120;

// Digits drawn from the list's left edge: only a one-digit column of each
// route list shows, the rest lies under the next list.
class DigitDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        p->fillRect(option.rect, option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
        // Keyboard users see which wheel they are turning.
        if (option.state & QStyle::State_HasFocus) {
            QPen dotted(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            dotted.setStyle(Qt::DotLine);
            p->setPen(dotted);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The list sets its item height from its own height.
        return QSize(option.rect.width(), height);
    }

    int height = 1;
};

}  // namespace

DigitList::DigitList(QWidget* parent) : QListWidget(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new DigitDelegate(this));
    for (int d = 0; d <= 9; ++d)
        addItem(QString::number(d));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
}

QItemSelectionModel::SelectionFlags DigitList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Mended: un-choosing a digit dropped it from the route text.
    // Ctrl+click and Ctrl+Space would clear the chosen digit.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

void DigitList::SelectionChanged()
{
    const int digit = selectedDigit();
    if (digit < 0) {
        // Whatever cleared it, the digit chosen last stays chosen.
        if (chosen_ >= 0)
            item(chosen_)->setSelected(true);
        return;
    }
    if (digit == chosen_)
        return;
    chosen_ = digit;
    emit Click();
}

void DigitList::mousePressEvent(QMouseEvent* event)
{
    const int before = chosen_;
    QListWidget::mousePressEvent(event);
    // A click on the digit already chosen changes no selection, but it is a
    // click all the same.
    if (event->button() == Qt::LeftButton && chosen_ == before && chosen_ >= 0
        && indexAt(event->position().toPoint()).row() == chosen_)
        emit Click();
}

int DigitList::selectedDigit() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

int DigitList::digitInView() const
{
    return verticalScrollBar()->value();
}

void DigitList::ChooseDigit(int digit)
{
    if (digit < 0 || digit >= count())
        return;
    const int before = chosen_;
    ScrollToDigit(digit);
    setCurrentRow(digit, QItemSelectionModel::ClearAndSelect);
    if (chosen_ == before)
        emit Click();
}

void DigitList::ScrollToDigit(int digit)
{
    verticalScrollBar()->setValue(qBound(0, digit, count() - 1));
}

void DigitList::wheelEvent(QWheelEvent* event)
{
    // One digit per notch, as a number wheel turns, not three lines.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0)
        ScrollToDigit(digitInView() - notches);
    event->accept();
}

void DigitList::resizeEvent(QResizeEvent* event)
{
    auto* delegate = static_cast<DigitDelegate*>(itemDelegate());
    delegate->height = qMax(1, height() - 2 * kBorder);
    QListWidget::resizeEvent(event);
    doItemsLayout();
}
