#pragma once

#include "app/core/RunOutcome.h"
#include "config/FieldKey.h"
#include "config/RadioConfiguration.h"

#include <QList>
#include <QString>

#include <utility>

class FormModel;

// One field in which the window and the radio differ.
struct ComparisonRow {
    ComparisonRow() = default;
    ComparisonRow(QString fieldName, QString windowText, QString radioText, QString whyNot = {}, FieldKey fieldKey = {})
        : field(std::move(fieldName))
        , window(std::move(windowText))
        , radio(std::move(radioText))
        , untakeable(std::move(whyNot))
        , key(fieldKey)
    {
    }

    QString field; // as the command line's diff names it: "MODE", "CH 004 TX"
    QString window; // the values as the command line's diff prints them
    QString radio;
    // Why the radio's value cannot be put into the window; empty when it can.
    QString untakeable;
    FieldKey key; // the value the row is about

    bool Takeable() const { return untakeable.isEmpty(); }
    bool operator==(const ComparisonRow &o) const
    {
        return field == o.field && window == o.window && radio == o.radio && untakeable == o.untakeable;
    }
};

// What the window shows compared with what a radio holds, field by field,
// and the radio's values put into the window on request.
//
// The identity (model, serial number, versions, range) is left out: the
// window's is only what the last download or file left there, nothing an
// upload writes, so it would differ for every other radio without saying
// anything about the configuration.
class RadioComparison {
public:
    explicit RadioComparison(RadioConfiguration radio);

    // Only a read that went through without an error is compared: a value
    // the radio did not give would show as a difference that is not there.
    static bool Comparable(const RunOutcome &outcome);
    // The status line of a whole read that is not compared; empty for the
    // other endings, whose own sentences say it.
    static QString NotComparedSentence(const RunOutcome &outcome);
    static QString SameConfigurationText();

    // Compares the radio with what the form shows now. The form is only
    // read; the texts of its edits are taken as a command would take them,
    // an empty number or voltage as the value it stands for.
    void Compare(FormModel &form);
    const QList<ComparisonRow> &Rows() const { return m_rows; }
    // "The window and the radio on COM3 differ in 2 fields."
    QString Sentence(const QString &port) const;

    // Puts the radio's values of the given rows into the form's fields and
    // grid cells, as the user would choose or type them; rows that cannot
    // be taken are passed over. Compare again to see what still differs.
    // Returns how many values were taken.
    int Take(FormModel &form, const QList<int> &rows) const;

private:
    QString WhyNotTakeable(const FieldKey &key, bool windowGives, bool radioGives, bool windowShowsBridge) const;
    QString RadioCellText(int gridRow, int gridColumn) const;

    RadioConfiguration m_radio;
    QList<ComparisonRow> m_rows;
};
