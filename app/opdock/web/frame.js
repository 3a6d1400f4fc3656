// One pass a frame over what the page reads from the layout and then writes to it: every reader
// runs before any writer, so a frame computes the layout once, not once for each change.
const jobs = new Map(); // key -> { read, write }, the latest of each key
let queued = false;

function run() {
  queued = false;
  const now = [...jobs.values()];
  jobs.clear();
  const read = now.map((job) => job.read());
  now.forEach((job, i) => job.write(read[i]));
}

// read() may look at boxes and must change nothing; write(what read answered) changes the page.
export function inFrame(key, read, write) {
  jobs.set(key, { read, write });
  if (!queued) {
    queued = true;
    requestAnimationFrame(run);
  }
}
