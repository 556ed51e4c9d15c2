// then() in a task of its own, once the tasks waiting have run: a message
// to ourselves, which, unlike a timer, is never held back in a hidden page.
export function afterThisTask(then) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => { channel.port1.close(); then(); };
  channel.port2.postMessage(null);
}
