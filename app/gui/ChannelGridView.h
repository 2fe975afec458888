#pragma once

#include <QTableView>

class ChannelGridModel;

// The channel grid's view: edits go into the model as they are typed, the
// model's cell cursor follows the view's (and back), and the view reports
// when the focus leaves the grid and when a key is released in it.
class ChannelGridView : public QTableView {
    Q_OBJECT
public:
    explicit ChannelGridView(ChannelGridModel &model, QWidget *parent = nullptr);
    ~ChannelGridView() override;

Q_SIGNALS:
    void FocusLeft();
    void KeyReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Contains(const QWidget *widget) const;

    ChannelGridModel &m_model;
};
