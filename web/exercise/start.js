// exercise.html alone: one exercise, its markup the document's.
startExercise({ $: (id) => document.getElementById(id), body: document.body, standalone: true });
