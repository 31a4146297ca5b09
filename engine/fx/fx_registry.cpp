// Template names of the effect components and their enumerations.
#include "engine/assets/registry.h"
#include "engine/fx/bend_deformer.h"
#include "engine/fx/fracturable.h"
#include "engine/fx/joint.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/body.h"

// The numbers have to match the enum's values in fracturable.h, so a change there needs the same
// change here.
RECOIL_ENUM(engine::FractureSimulation, {{"Dynamic", 0}, {"Kinematic", 1}});
// These numbers also serve as vector indices: SliceAt picks the component with them, Y = 1 being
// the second.
RECOIL_ENUM(engine::LocalAxis, {{"X", 0}, {"Y", 1}, {"Z", 2}});
RECOIL_ENUM(engine::JointType, {{"ConeTwist", 0}, {"Hinge", 1}});
RECOIL_ENUM(engine::RagdollMode, {{"Active", 0}, {"Kinematic", 1}});
RECOIL_ENUM(engine::RagdollState, {{"Alive", 0}, {"Dead", 1}});

// The state of a break (demolished_, prepared_, fragments_) is not listed, as it belongs to the
// running game. Cell counts and jitter need no check at this point because GenerateGrid clamps
// them: 40 cells become 16 and a jitter of 0.9 becomes 0.45.
RECOIL_COMPONENT(engine::Fracturable, "Fracturable", t) {
    t.Field("simulation", &engine::Fracturable::simulation);
    t.Field("useGravity", &engine::Fracturable::useGravity);
    t.Field("canDemolish", &engine::Fracturable::canDemolish);
    t.Field("fragmentRoot", &engine::Fracturable::fragmentRoot);
    t.Field("cellsX", &engine::Fracturable::cellsX);
    t.Field("cellsY", &engine::Fracturable::cellsY);
    t.Field("cellsZ", &engine::Fracturable::cellsZ);
    t.Field("jitter", &engine::Fracturable::jitter);
    t.Field("pushSpeed", &engine::Fracturable::pushSpeed);
    t.Field("sliceAxis", &engine::Fracturable::sliceAxis);
}

// A negative length is harmless: SliceAt raises it to 0.
RECOIL_COMPONENT(engine::SliceBlade, "SliceBlade", t) {
    t.Field("minPieceLength", &engine::SliceBlade::minPieceLength);
}

RECOIL_COMPONENT(engine::BendDeformer, "BendDeformer", t) {
    t.Field("angle", &engine::BendDeformer::angle);
    t.Field("axis", &engine::BendDeformer::axis);
    t.Field("towards", &engine::BendDeformer::towards);
    t.Field("lowerBound", &engine::BendDeformer::lowerBound);
    t.Field("upperBound", &engine::BendDeformer::upperBound);
    t.Field("segments", &engine::BendDeformer::segments);
}

// The type field uses the enum registered above as JointType.
RECOIL_COMPONENT(engine::Joint, "Joint", t) {
    t.Field("type", &engine::Joint::type);
    t.Field("connectedBody", &engine::Joint::connectedBody);
    t.Field("anchor", &engine::Joint::anchor);
    t.Field("axis", &engine::Joint::axis);
    t.Field("swingLimit", &engine::Joint::swingLimit);
    t.Field("twistLimit", &engine::Joint::twistLimit);
    t.Field("lowLimit", &engine::Joint::lowLimit);
    t.Field("highLimit", &engine::Joint::highLimit);
}

// These are starting values; code can change them on an instance, as FxDemoDriver does when it
// sets the mode and both weights through the setters after Instantiate.
RECOIL_COMPONENT(engine::Ragdoll, "Ragdoll", t) {
    t.Field("mode", &engine::Ragdoll::mode);
    t.Field("state", &engine::Ragdoll::state);
    t.Field("pinWeight", &engine::Ragdoll::pinWeight);
    t.Field("muscleWeight", &engine::Ragdoll::muscleWeight);
    t.Field("pinFrequency", &engine::Ragdoll::pinFrequency);
    t.Field("muscleFrequency", &engine::Ragdoll::muscleFrequency);
    t.Field("targetRoot", &engine::Ragdoll::targetRoot);
}
