// veltrano-client.js, for a page of any origin that embeds Veltrano's page
// in a frame: window.veltranoClient(frame, options), the calls of
// window.veltrano by message, as Promises.
import { veltranoClient } from "./client.js";

window.veltranoClient = veltranoClient;
