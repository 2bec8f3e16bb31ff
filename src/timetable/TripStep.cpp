/*
 * Makes one step of a trip; a null tape counts as one without lines.
 */
#include "TripStep.h"

#include "BoardSession.h"
#include "mdlTav_Tape.h"

void TripStep(mdlTav_Tape* tape, BoardSession& session)
{
    if (tape && tape->GetLineCount() > 0)
        tape->cmdTapeNext_Click([&session](int direction) { session.StepData(direction); });
    else
        session.StepData(BoardSession::kForward);
}
