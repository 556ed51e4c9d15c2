// H5P's upgrades of H5P.Veltrano's content, run by the host when it
// updates the library: to 1.1, the locks' text becomes a checkbox each,
// and the behaviour settings are added as they were (Show me and New
// exercise offered). H5P finds them as H5PUpgrades["H5P.Veltrano"], in a
// page or in a worker.
import { lockBoxesOfText } from "./locks.js";

const upgrades = {
  1: {
    1(parameters, finished, extras) {
      const p = parameters && typeof parameters === "object" ? parameters : {};
      const locks = typeof p.locks === "string" ? lockBoxesOfText(p.locks) : p.locks;
      finished(null, { ...p, locks, behaviour: p.behaviour || { enableShowMe: true, enableNewExercise: true } }, extras);
    },
  },
};

globalThis.H5PUpgrades = globalThis.H5PUpgrades || {};
globalThis.H5PUpgrades["H5P.Veltrano"] = upgrades;
