/*
 * Adds the game's world components to a type registry, one explicit call for each class. The
 * function has no branches and keeps no state, so each run makes the same calls in the same order
 * on the registry it is given. The headers above only make the classes known to the compiler; a
 * class gets into the registry through its own line below. There are more classes than headers, so
 * one header can supply several of them.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/world/areas/CustomSkyboxTrigger.h"
#include "game/world/areas/EditorOverrideLightSettings.h"
#include "game/world/areas/LightingAreas.h"
#include "game/world/areas/OutfitOverrideArea.h"
#include "game/world/areas/PlayerLightsController.h"
#include "game/world/cages/BearCage.h"
#include "game/world/cages/BearGate.h"
#include "game/world/cages/BearTrophy.h"
#include "game/world/cages/BoardStickers.h"
#include "game/world/cages/CageKeyManager.h"
#include "game/world/cages/CageNetworkController.h"
#include "game/world/cages/KeyHelper.h"
#include "game/world/cages/RescueUnlocks.h"
#include "game/world/collectibles/CageKey.h"
#include "game/world/collectibles/Coin.h"
#include "game/world/collectibles/CoinHelper.h"
#include "game/world/collectibles/CollectibleCollectionManager.h"
#include "game/world/collectibles/CosmeticChest.h"
#include "game/world/collectibles/EmoteChest.h"
#include "game/world/collectibles/Heart.h"
#include "game/world/collectibles/KeysManager.h"
#include "game/world/collectibles/Sticker.h"
#include "game/world/hazards/FallingRock.h"
#include "game/world/hazards/ResetZone.h"
#include "game/world/hazards/Snowball.h"
#include "game/world/hazards/Spikes.h"
#include "game/world/mechanisms/Cannon.h"
#include "game/world/mechanisms/Lever.h"
#include "game/world/mechanisms/MassPlaceBears.h"
#include "game/world/mechanisms/PlateReceivers.h"
#include "game/world/mechanisms/PressurePlate.h"
#include "game/world/mechanisms/StompReceivers.h"
#include "game/world/mechanisms/TestManager.h"
#include "game/world/mechanisms/TogglableMechanism.h"
#include "game/world/mines/GrabbableMinekart.h"
#include "game/world/mines/Rails.h"
#include "game/world/physics/GrabbableObject.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/physics/ReverseGravity.h"
#include "game/world/platforms/FollowingPlatforms.h"
#include "game/world/platforms/LiftPlatform.h"
#include "game/world/platforms/MovingPlatformManager.h"
#include "game/world/platforms/RigidbodySplineFollower.h"
#include "game/world/platforms/SimpleTransformLoopMover.h"
#include "game/world/platforms/TimedPlatforms.h"
#include "game/world/props/Decoration.h"
#include "game/world/props/Destructible.h"
#include "game/world/props/DialogueSign.h"
#include "game/world/props/Dummy.h"
#include "game/world/props/Flowers.h"
#include "game/world/props/MirrorReflection.h"
#include "game/world/props/PianoKey.h"
#include "game/world/props/PropSounds.h"
#include "game/world/props/QuestMarker.h"
#include "game/world/props/RobotVacuum.h"
#include "game/world/props/SnowmanTrigger.h"
#include "game/world/puzzles/DoorPuzzle.h"
#include "game/world/puzzles/EgyptianCode.h"
#include "game/world/puzzles/EgyptianWheel.h"
#include "game/world/puzzles/FridgeDoors.h"
#include "game/world/puzzles/ManorPuzzles.h"
#include "game/world/puzzles/MeltingIce.h"
#include "game/world/puzzles/SlidingPuzzle.h"
#include "game/world/puzzles/SnowmenMiniGame.h"
#include "game/world/puzzles/Soccer.h"
#include "game/world/puzzles/SphinxNose.h"
#include "game/world/puzzles/TemplePath.h"
#include "game/world/puzzles/TicTacToe.h"
#include "game/world/puzzles/WoodenLift.h"
#include "game/world/ropes/Rope.h"
#include "game/world/ropes/RopeSimulation.h"
#include "game/world/scenery/LivingScenery.h"
#include "game/world/scenery/StartUpEffects.h"
#include "game/world/scenery/WeatherParticles.h"
#include "game/world/surfaces/BouncySurface.h"
#include "game/world/surfaces/Climbable.h"
#include "game/world/surfaces/ConveyorBelt.h"
#include "game/world/surfaces/StairsCollider.h"
#include "game/world/triggers/Checkpoint.h"
#include "game/world/triggers/ForcePlayerDiveTrigger.h"
#include "game/world/triggers/InteractionHelper.h"
#include "game/world/triggers/InteractionTrigger.h"
#include "game/world/triggers/JumpPad.h"
#include "game/world/triggers/LevelTutorialTrigger.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/triggers/PlayerMovers.h"
#include "game/world/triggers/PlayerTrigger.h"
#include "game/world/triggers/TriggerAction.h"
#include "game/world/triggers/TutorialTipTrigger.h"
#include "game/world/triggers/UnloadObjectsTrigger.h"
#include "game/world/triggers/ZavoriTipTrigger.h"
#include "game/world/vehicles/ArcadeVehicleWheel.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"
#include "game/world/vehicles/CarVehicleBase.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/GiantZavoriVehicle.h"
#include "game/world/vehicles/PaperPlane.h"
#include "game/world/vehicles/ShipController.h"
#include "game/world/vehicles/ShipSailRenderer.h"
#include "game/world/vehicles/VehicleFreezeTrigger.h"
#include "game/world/vehicles/VehicleReplacer.h"
#include "game/world/vehicles/VehicleWheelPhysics.h"
#include "game/world/water/UnderwaterFilter.h"
#include "game/world/water/WaterController.h"

namespace Qel {

// Works directly on the caller's registry, which is taken by reference, and returns nothing. There
// is no guard against a second run: calling this twice on one registry repeats every Add.
void RegisterWorldTypes(TypeRegistry& types) {
  // Add takes no arguments from which a type could be deduced, so the class has to be written
  // between the angle brackets. A name that no included header declares stops the build here, not
  // at run time.
  types.Add<TicTacNetworkController>();
  types.Add<TicTacBoard>();
  types.Add<TicTacLine>();
  types.Add<TicTacMark>();
  types.Add<SlidingPuzzleNetworkController>();
  types.Add<SlidingPuzzlePiece>();
  types.Add<SlidingPuzzle>();
  types.Add<EgyptianCode>();
  // EgyptianWheelAudioController subscribes to this class's OnWheelRotated event and picks its
  // pitch from the size the event carries, so a change to WheelSize also concerns that sound.
  types.Add<EgyptianWheel>();
  types.Add<DesertCliffStairs>();
  types.Add<TogglableMechanism>();
  types.Add<Lever>();
  // Two sound components poll GetMovementSpeed on this class every frame. MovingSoundObject clamps
  // it to 0..25 for a parameter, and MovingTransformSoundEvents compares it with a threshold, 1 by
  // default. A change in the unit or scale of that speed would shift both: reported in hundredths,
  // a speed of 2 would become 200 and sit at the upper limit.
  types.Add<SimpleTransformLoopMover>();
  types.Add<LiftPlatform>();
  types.Add<RigidbodyPlatform>();
  types.Add<ShipMovingPlatform>();
  types.Add<AnimatedPlatform>();
  types.Add<MovingPlatformFollowTransform>();
  types.Add<TransformFollowPlatform>();
  types.Add<TrainPlatform>();
  types.Add<SplinePlatform>();
  types.Add<SimpleMovingPlatform>();
  types.Add<RotatingPlatform>();
  types.Add<MovingPlatformManager>();
  types.Add<BouncySurface>();
  types.Add<Climbable>();
  types.Add<ConveyorBelt>();
  types.Add<StairsCollider>();
  types.Add<WaterController>();
  types.Add<UnderwaterFilter>();
  types.Add<CameraFilterArea>();
  types.Add<DarknessArea>();
  types.Add<IndoorTrigger>();
  types.Add<IndoorLightingManager>();
  types.Add<PlayerAnchorOverrideTrigger>();
  types.Add<OutfitOverrideArea>();
  types.Add<PlayerLightsController>();
  types.Add<EditorOverrideLightSettings>();
  types.Add<DoColor>();
  types.Add<DoScale>();
  types.Add<DestroyOnStart>();
  types.Add<Checkpoint>();
  types.Add<CustomSkyboxTrigger>();
  types.Add<WeatherParticles>();
  types.Add<Spike>();
  types.Add<SpikedCylinder>();
  // FallingRockSoundManager waits for this class's OnHitGroundEvent to end the falling sounds and
  // play the impact. If the event were not raised on landing, the falling sounds would go on until
  // that component is disabled.
  types.Add<FallingRock>();
  // Needs its own line although FallingRock is already added: a template argument names exactly
  // one class and brings in no related ones.
  types.Add<FallingRockParticleImpact>();
  types.Add<ResetZone>();
  types.Add<Rope>();
  types.Add<RopeSimulation>();
  types.Add<GiantCrocodile>();
  types.Add<FlyingBees>();
  // The argument has to match the class's declared name letter for letter, so renaming the class
  // means changing this line with it.
  types.Add<Electricty>();
  types.Add<QelRigidbody>();
  types.Add<GrabbableObject>();
  types.Add<PushableObject>();
  types.Add<GrabbableMinekart>();
  types.Add<MinecartPuzzle>();
  // AudioSplineObject reads GetVelocityMagnitude from this class every step. It treats 1 as the
  // slowest speed that sounds and 50 as full scale, so 10 gives a parameter of 0.2.
  types.Add<RigidbodySplineFollower>();
  types.Add<RailSpline>();
  types.Add<RailBoost>();
  types.Add<DoorPuzzle>();
  types.Add<PressurePlate>();
  types.Add<PressurePlateCallbacks>();
  types.Add<EgyptianPuzzleButton>();
  types.Add<SlidingPuzzleReset>();
  types.Add<OutfitPressurePlate>();
  types.Add<VehicleSpawner>();
  types.Add<PlaneSpawner>();
  types.Add<TempleButton>();
  types.Add<TemplePath>();
  types.Add<RigidbodySpawner>();
  types.Add<SpawnPuzzleBall>();
  types.Add<DesertBossButton>();
  types.Add<CutTrunk>();
  types.Add<MeatBlock>();
  types.Add<StompDestroyable>();
  types.Add<StompEventTrigger>();
  types.Add<StompReveal>();
  types.Add<StompAttackDetector>();
  types.Add<DummyStompDetector>();
  types.Add<VehicleReplacer>();
  types.Add<Cannon>();
  types.Add<NetworkCannonController>();
  types.Add<MassPlaceBears>();
  types.Add<TestManager>();
  types.Add<SoccerGoal>();
  types.Add<SoccerMatch>();
  types.Add<SoccerSecretDoor>();
  // The calls do not follow the alphabetical order of the headers above, so search for a class by
  // name before adding it; a second line for the same class would still compile.
  types.Add<KeysManager>();
  types.Add<AttackDetectorTransfer>();
  types.Add<VehiclePlayerTriggerProbe>();
  types.Add<BearCage>();
  types.Add<BearGate>();
  types.Add<BearTrophy>();
  types.Add<BoardStickers>();
  types.Add<CageKeyManager>();
  types.Add<CageNetworkController>();
  types.Add<KeyHelper>();
  types.Add<LevelBlocker>();
  types.Add<EnableOnBearCount>();
  types.Add<CageKey>();
  types.Add<Coin>();
  types.Add<CoinHelper>();
  types.Add<CollectibleCollectionManager>();
  types.Add<CosmeticChest>();
  types.Add<EmoteChest>();
  types.Add<Heart>();
  types.Add<Sticker>();
  types.Add<ReverseGravity>();
  types.Add<AnalogClock>();
  types.Add<OvenHotFX>();
  types.Add<TrainConnector>();
  types.Add<Destructible>();
  types.Add<DialogueSign>();
  types.Add<Dummy>();
  types.Add<Flowers>();
  types.Add<MirrorReflection>();
  types.Add<PianoKey>();
  types.Add<GamepadInputSoundSource>();
  types.Add<RobotVacuum>();
  // Sound components can be part of this list too. None of the headers included directly above
  // comes from game/sound, so adding one from there would also need its include.
  types.Add<RobotVacuumAudioSource>();
  types.Add<SwingSound>();
  types.Add<QuestMarker>();
  types.Add<SnowmanTrigger>();
  types.Add<SnowmenMiniGame>();
  types.Add<FridgeDoorAnimation>();
  types.Add<MeltingIce>();
  types.Add<SphinxNose>();
  types.Add<WoodenLift>();
  types.Add<MouseKey>();
  types.Add<PuzzlePlane>();
  types.Add<SewerGate>();
  types.Add<Snowball>();
  types.Add<SnowballSpawner>();
  types.Add<ForcePlayerDiveTrigger>();
  types.Add<GroundCheckVFX>();
  types.Add<InteractionHelper>();
  types.Add<InteractionTrigger>();
  types.Add<JumpPad>();
  types.Add<LevelTutorialTrigger>();
  types.Add<PlayerAttractor>();
  types.Add<PlayerCircleConstraintTrigger>();
  // PlayerTrigger.h is included above, yet no line adds a class called PlayerTrigger. An include
  // alone registers nothing.
  types.Add<TriggerAction>();
  types.Add<PlayerAttackAction>();
  types.Add<OnLoadAction>();
  types.Add<TutorialTipTrigger>();
  types.Add<UnloadObjectsTrigger>();
  types.Add<PlatformDestroyTrigger>();
  types.Add<ZavoriTipTrigger>();
  types.Add<GiantZavoriVehicle>();
  types.Add<PaperPlane>();
  types.Add<ShipController>();
  types.Add<ShipSailRenderer>();
  // The same holds for CarVehicleBase.h: the two controllers here are added by name, and a class
  // called CarVehicleBase is not.
  types.Add<CarVehiclePhysicsController>();
  types.Add<CarVehicleArcadeController>();
  types.Add<ArcadeVehicleWheel>();
  types.Add<VehicleWheelPhysics>();
  types.Add<VehicleFreezeTrigger>();
  // A new component needs its header among the includes and a line of its own in this function.
  // Nothing in the function relies on where that line stands; its place only decides when the
  // registry receives the class.
  types.Add<ShipColliderEvents>();
}

}  // namespace Qel
