#pragma once

class BoardSession;
class mdlTav_Tape;

// What a trip run does at each departure, as the tape's 送り: the next line
// spoken and the data stepped when its flag says so; on a route without
// announcement lines the data is stepped alone.
void TripStep(mdlTav_Tape* tape, BoardSession& session);
