/*
 * Alternates two pistols over one magazine: fireleft picks the muzzle, smoke, sound, clip and
 * shell port, and flips only after a shot has gone off, so a call refused by the gate keeps the
 * turn. Reloading is left to the base class.
 */
#include "game/weapons/akimboShooter.h"

using namespace engine;

void akimboShooter::fire() {
  if (!ShotGate()) return;
  const bool second = fireleft;
  StartCoroutine(MuzzleRoutine(second ? muzzle2 : muzzle1, second ? muzzlesmoke2 : muzzlesmoke1));
  HitScan(second ? muzzle2 : muzzle1);
  PitchedFireSound(second ? fireAudioSource2.get() : fireAudioSource1.get());
  PlayClip(second ? fireAnim2 : fireAnim1, fireAnimSpeed);
  StartCoroutine(ShellRoutine(shellejectdelay, second ? shellPos2 : shellPos1));
  // The local kick only: the pistols are light, the camera stays where it is.
  Vector3 kick = transform()->localPosition();
  kick.z += Random::Range(-0.05f, -0.01f);
  transform()->SetLocalPosition(kick);
  currentammo -= 1;
  if (!second) LowAmmoCheck();
  fireleft = !second;
  if (currentammo <= 0) reload();
}
