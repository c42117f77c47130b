-- Access of the stations. Every session runs under the group role ZELTA_USER (the login roles
-- themselves are created by the application and made members of it), so the role gets
-- everything the stations read, write and call. Loaded last, after every object exists.
DO $$ BEGIN CREATE ROLE zelta_user NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;

GRANT USAGE ON SCHEMA zelta, zelta_fis, zelta_rh, zelta_pcp, zelta_mat, zelta_ven, zelta_pec TO zelta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA zelta, zelta_fis, zelta_rh, zelta_pcp, zelta_mat, zelta_ven, zelta_pec TO zelta_user;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA zelta, zelta_fis, zelta_rh, zelta_pcp, zelta_mat, zelta_ven, zelta_pec TO zelta_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA zelta, zelta_fis, zelta_rh, zelta_pcp, zelta_mat, zelta_ven, zelta_pec TO zelta_user;
GRANT SELECT ON public.dual TO zelta_user;
