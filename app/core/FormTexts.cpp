/*
 * Copies the form's radio settings into a RadioSettingsTexts as the texts its lists and edits
 * show, not as indexes or parsed numbers; FEC alone is copied as its tick.
 */
#include "app/core/FormTexts.h"

#include "app/core/FormModel.h"

RadioSettingsTexts SettingsTextsOf(const FormModel &form)
{
    RadioSettingsTexts t;
    t.radioMode = form.cbRadioMode.Text();
    t.currentChannel = form.eCurrentChannel.Text();
    t.protocol = form.cbProtocol.Text();
    t.fec = form.cbFEC.Value();
    t.outputPower = form.cbOutputPower.Text();
    t.linkRate = form.cbLinkRate.Text();
    t.uartRate = form.cbUARTRate.Text();
    t.callSign = form.eCallSign.Text();
    t.callSignInterval = form.eCallSignInterval.Text();
    t.warningVoltage = form.eWarningVoltage.Text();
    t.txDisable = form.eTxDisable.Text();
    return t;
}
