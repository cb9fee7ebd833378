#pragma once
// The live previews of the commands that change existing entities, one call per mouse move
// with the effective point (x, y): each draws its rubber geometry, the annotation dimensions
// and the working set as the command would leave it into the canvas's fresh dynamic list,
// and changes no entity (the scale preview leaves its factor in the engine's state).
namespace modDynamics {

// Rotate (2002): the working set turned about the centre from the reference direction to the
// direction of the point.
void DynamicRotate(double& dblXPos, double& dblYPos);
// Mirror (2004): the working set mirrored in the line from the first point to the point.
void DynamicMirror(double& dblXPos, double& dblYPos);
// Stretch (2005), at every step: the crossing box, then the points inside it shifted from the
// reference point to the point.
void DynamicStretch(double& dblXPos, double& dblYPos);
// Scale (2003): the factor from the reference distance (or the factor bar), and the working
// set scaled about the base point by it.
void DynamicScale(double& dblXPos, double& dblYPos);
// Grip drags, Copy (2001) and Move (2007): the rubber line, and each entity whose grabbed grip
// moves a single point drawn with that point at the point. Whole entities follow the cursor
// in the canvas's cursor-dynamic list, not here.
void DynamicGripEdit(double& dblXPos, double& dblYPos);
// Rectangular array (2008): every copy of the grid but the selection's own place, each copy
// drawing up to the frame's 2000 entities; once the copies drawn have visited
// kArrayPreviewBudget entities the rest are left out, so that a large selection arrayed
// into many copies cannot hold up a mouse move.
inline constexpr long kArrayPreviewBudget = 50000;
void DynamicRectArray(double& dblXPos, double& dblYPos);
// Polar array (2009): every copy turned (or moved) about the centre by the item angle.
void DynamicPolarArray(double& dblXPos, double& dblYPos);

}  // namespace modDynamics
