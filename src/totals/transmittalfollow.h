#pragma once
// The transmittals of a payer follow a unit of work that changed his
// returns of every type at once (a recipient deleted with all his returns,
// the payer's recipients imported or reset): his paper W-3, his W-3c of each
// year corrected and his paper 1096 of each type are rebuilt from the
// returns left, once the unit is kept and before the windows hear of it
// (work::Records). A row no return calls for any more goes, its typed boxes
// held for the next (typedkeep). The e-file rows keep what their files
// carried, as after a return's own void or delete. A change of one type is
// the screens' and imports' own (they rebuild its transmittal, and the
// 1096's follows: MOD1096::Follow1096). Installed once.
namespace totals {

void FollowEveryType();

}  // namespace totals
